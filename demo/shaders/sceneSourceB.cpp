/*
 * Builds scene B's fragment shader text at compile time and publishes it as sceneSourceB. main
 * sets the per-frame globals from the uniforms and casts a ray from the pixel through fixed
 * rotations and a noise shake. It then takes up to 50 distance steps from campos against a fixed
 * far clip of 16000. A miss gets the background less haze. A hit goes straight to shade, with no
 * surface refinement and no fresnel term. The graded colour is scaled by 1.1, grained, and written
 * with the clipped depth in alpha.
 */
#include "shaderSources.h"

#include "sceneGlsl.h"

// Scene B: a thin sheet over a triangle-noise height field, above a floor.
namespace {
// The leading piece must stay first: it declares the uniforms and globals and defines NORMAL_STEP,
// which the shared normal uses. hash precedes noise and geometry precedes normal because GLSL
// needs each function defined before it is called. In main, t wraps into 0..8 * 3.14159 because
// GLSL mod takes the floor: at itime 10, -1 becomes about 24.13. tangle scales the noise height,
// thicc scales the log term subtracted from the squared height, and the floor sits at y =
// -strands.
constexpr auto text = joinText(R"(
uniform vec2 resolution;
uniform float itime;
uniform float thicc;
uniform float tangle;
uniform float obji;
uniform float bgint;
uniform float strands;
uniform float blacklevel;

#define FAR_CLIP 16000.0
#define STEPS 50
#define NORMAL_STEP 6.0
#define TERRAIN_COMPLEXITY 6.0
#define E 60.0

// Per-frame values, set at the start of main: strict compilers refuse
// globals initialised from uniforms.
float t = 0.0;
vec3 bgcol = vec3(0.0);
vec3 objcol = vec3(0.0);
vec3 lightpos = vec3(0.0);

const vec3 campos = vec3(400.0, 400.0, -1.0);
const mat2 m2 = mat2(0.8, 0.6, -0.6, 0.8);

)", sceneGlslHash, sceneGlslNoise, R"(
// The noise moves with the music time itself, the wave in geometry with t.
float tnoise(vec2 q)
{
    q = 0.001 * q;
    float w = 2.0;
    float sum = 0.0;
    for (float i = 1.0; i < TERRAIN_COMPLEXITY; i += 1.0) {
        sum = sum + tri(q.x + tri(q.y) - 0.7 * itime) / w;
        w = 2.2 * w;
        q = 2.0 * q;
        q = q * m2;
    }
    return tangle * sum;
}

// Squared height offset less the slab's squared half-thickness, so the
// field is negative inside the sheet; the floor is a plain distance.
float geometry(vec3 p)
{
    float ter = tri(0.4 * (sin(t + 0.001 * p.z) + cos(-t + 0.001 * p.x)));
    float d = 6.0 * tnoise(p.xz) + p.y + 900.0 * ter;
    d = d * d;
    d = d - abs(thicc * log(abs(p.x)));
    d = min(d, p.y + strands);
    return d;
}

)", sceneGlslNormal, sceneGlslRotations, R"(
float shadow(vec3 ro, vec3 l)
{
    float k = 10.0;
    float res = 1.0;
    float tau = 1.0;
    for (int i = 0; i < 32; i++) {
        float h = geometry(ro + l * tau);
        if (h < 0.1) {
            return 0.0;
        }
        res = min(res, k * h / tau);
        tau = tau + h;
    }
    return res;
}

// The marched length as a fraction of the far clip, for the distance fades.
// A ray that starts inside the sheet or below the floor stops at a negative
// length, whose powers are undefined: it is taken as the camera's own place.
float farness(float s)
{
    return max(0.0, s / FAR_CLIP);
}

float haze(float s)
{
    return pow(min(0.6, farness(s)), 1.25);
}

vec3 shade(vec3 p, float s)
{
    vec3 n = normal(p);
    vec3 l = normalize(lightpos - p);
    float intensity = max(0.0, dot(l, n))
        + 10.0 * pow(max(dot(-normalize(p + lightpos), n), 0.0), 90.0);
    float sh = shadow(p, l);
    vec3 lightcolour = 1.1 * vec3(0.91, 0.91, 0.91) * mix(objcol, bgcol, p.y / 1000.0);
    vec3 scol = mix(0.8 * objcol, vec3(1.0, 1.0, 1.0), sh);
    float fd = 70.0 * noise(0.003 * p.xzy + itime) - 20.0 * noise(0.008 * p.xzy + itime);
    vec3 shading = mix(lightcolour * intensity * scol, bgcol, pow(farness(s), 0.6));
    return mix(shading, bgcol, clamp(-1.2 - 0.0024 * (p.y - fd), 0.0, 1.0)) - haze(s);
}

vec3 correct(vec3 col)
{
    col = 1.1 * col - 0.05;
    col.r = col.r * 1.2;
    return smoothstep(-0.15, 1.5, smoothstep(-0.05, 1.22, col));
}

void main()
{
    t = mod(-0.1 * itime, 8.0 * 3.14159);
    bgcol = bgint * vec3(0.25, 0.41, 0.53);
    objcol = 2.0 * obji * vec3(0.54, 0.61, 0.38);
    lightpos = vec3(-7000.0, 6000.0 + 1500.0 * sin(1.7 * itime), -5000.0);

    vec2 p = 1.0 - 2.0 * gl_FragCoord.xy / resolution;
    p.y = p.y * resolution.y / resolution.x;

    mat3 A = rx(-0.3) * ry(2.0 * 3.141 * (-0.7)) * rz(2.9);
    mat3 R = rz(0.5 * 3.141 - 3.141 * 0.4) * ry(2.0 * (3.141 + 3.141 * 1.0));
    mat3 S = rx(0.05 * noise(vec3(0.74 * itime)))
           * ry(0.05 * noise(vec3(0.61 * itime)))
           * rz(0.03 * noise(vec3(0.99 * itime)));
    vec3 r = normalize(((vec3(p.x, p.y, 1.2) * A) * R) * S);

    float s = 0.0;
    vec3 P = campos;
    for (int i = 0; i < STEPS; i++) {
        P = campos + r * s;
        float dist = geometry(P);
        s = s + dist;
        if (s > FAR_CLIP || dist < E) {
            break;
        }
    }
    float depth = min(1.0, s / FAR_CLIP);

    // A ray that used all its steps counts as a hit where it stopped.
    vec3 col = s > FAR_CLIP ? bgcol - haze(s) : shade(P, s);
    col = correct(col);

    float grain = 0.05 * hash(length(p) * itime);
    gl_FragColor = vec4(1.1 * col - grain, depth) + blacklevel;
}
)");
}  // namespace

// Points at the joined array in static storage, so it stays valid for the program's whole run.
const char* sceneSourceB = text.data();
