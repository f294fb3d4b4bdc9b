/*
 * Builds scene A's fragment shader text at compile time and publishes it as sceneSourceA. For each
 * pixel, main first fills the per-frame globals from the uniforms. It then turns the pixel into a
 * view ray through fixed rotations and a small noise-driven shake, and marches up to 32 distance
 * steps from campos. A ray past FAR_CLIP gets the sky colour less haze. A hit, including a ray
 * that used all its steps short of FAR_CLIP, is refined by discontinuity_reduction and lit by the
 * fresnel term plus shade. The colour is then graded and grained, and written with the clipped
 * depth in alpha.
 */
#include "shaderSources.h"

#include "sceneGlsl.h"

// Scene A: a triangle-noise terrain with a floor, kept only inside a ball.
namespace {
// The pieces are joined in dependency order, because GLSL needs a function defined before its
// first call: hash comes before noise, and geometry and the NORMAL_STEP define come before normal.
// The field is the terrain joined by min with a floor at y = -1000, then cut by max with a ball of
// radius spheres centred at (-2900, -1000, -1000). p runs from 1 at the left and bottom edges to
// -1 at the right and top, and its y is scaled by height over width, so a 1920x1080 frame spans y
// from 0.5625 to -0.5625.
constexpr auto text = joinText(R"(
uniform float itime;
uniform float tmult;
uniform vec2 resolution;
uniform float clip;
uniform float spheres;
uniform float skyi;
uniform float obji;
uniform int colori;
uniform float blacklevel;
uniform float terrafov;

#define STEPS 32
#define NORMAL_STEP 6.0
#define TERRAIN_COMPLEXITY 7.0
#define E 60.0

// Per-frame values, set at the start of main: strict compilers refuse
// globals initialised from uniforms.
float t = 0.0;
float FAR_CLIP = 1500.0;
vec3 bgcol = vec3(0.0);
vec3 objcol = vec3(0.0);
vec3 lightpos = vec3(0.0);

const vec3 campos = vec3(400.0, 320.0, -1.0);
const mat2 m2 = mat2(0.8, 0.6, -0.6, 0.8);

// Odd power of a possibly negative base: the sign is kept, and a
// non-negative base goes through pow unchanged.
float oddpow(float x, float e)
{
    return x < 0.0 ? -pow(-x, e) : pow(x, e);
}

)", sceneGlslHash, sceneGlslNoise, R"(
float tnoise(vec2 q)
{
    q = 0.001 * q;
    float w = 2.0;
    float sum = 0.0;
    for (float i = 1.0; i < TERRAIN_COMPLEXITY; i += 1.0) {
        sum = sum + tri(q.x + tri(q.y) - 0.7 * t) / w;
        w = 2.2 * w;
        q = 2.0 * q;
        q = q * m2;
    }
    return 90.0 * sum;
}

float geometry(vec3 p)
{
    float ter = tri(0.4 * (sin(t + 0.001 * p.z) + cos(-t + 0.001 * p.x)));
    float d = 6.0 * tnoise(p.xz) + p.y + 1500.0 * ter;
    d = d - abs(20.0 * log(abs(p.x)));
    d = min(d, p.y + 1000.0);
    d = max(d, length(p + vec3(2900.0, 1000.0, 1000.0)) - spheres);
    return d;
}

)", sceneGlslNormal, sceneGlslRotations, R"(
float err(float x)
{
    float q = x / 100.0;
    return min(E, q * q);
}

// Pulls a coarse hit toward the surface, allowing more error far away.
vec3 discontinuity_reduction(vec3 p, vec3 r)
{
    for (int i = 0; i < 3; i++) {
        p = p + r * (geometry(p) - err(length(p - campos)));
    }
    return p;
}

// Equal refractive indices leave no reflectance at normal incidence, so
// only the fifth power remains. Its base goes negative past one radian;
// it is taken as the odd power with the sign kept.
float fresnel(vec3 p, vec3 r)
{
    vec3 n = normal(p);
    vec3 refl = reflect(r, n);
    vec3 u = normalize(p + campos);
    vec3 ha = normalize(mix(u, refl, 0.5));
    // Rounding can push the dot of two unit vectors just past 1.
    float cs = clamp(dot(refl, ha), -1.0, 1.0);
    return oddpow(1.0 - acos(cs), 5.0);
}

float shadow(vec3 ro, vec3 l)
{
    float k = 1.5;
    float res = 1.0;
    float tau = 0.0;
    for (int i = 0; i < 32; i++) {
        float h = geometry(ro + l * tau);
        if (h < 0.1) {
            return 0.0;
        }
        // At tau 0 the quotient is +infinity and cannot lower res.
        if (tau > 0.0) {
            res = min(res, k * h / tau);
        }
        tau = tau + h;
    }
    return res;
}

// Distance darkening; a negative fraction has no defined power and darkens
// nothing.
float haze(float s)
{
    return pow(max(0.0, min(0.6, s / FAR_CLIP)), 1.25);
}

vec3 shade(vec3 p, float s)
{
    vec3 n = normal(p);
    vec3 l = normalize(lightpos - p);
    float intensity = max(0.0, dot(l, n))
        + 100.0 * pow(max(dot(-normalize(p + lightpos), n), 0.0), 190.0);
    float sh = shadow(p, l);
    vec3 lightcolour = 1.1 * vec3(0.91, 0.91, 0.91) * mix(objcol, bgcol, p.y / 1000.0);
    vec3 scol = mix(0.65 * objcol, vec3(1.0, 1.0, 1.0), sh);
    vec3 shading = mix(lightcolour * intensity * scol, bgcol, s / FAR_CLIP);
    return mix(shading, bgcol, clamp(-1.2 - 0.0024 * p.y, 0.0, 1.0)) - haze(s);
}

vec3 correct(vec3 col)
{
    col = 1.1 * col - 0.05;
    col.r = col.r * 1.2;
    return smoothstep(-0.15, 1.5, smoothstep(-0.05, 1.22, col));
}

void main()
{
    t = itime * tmult;
    FAR_CLIP = 1500.0 + 13500.0 * oddpow(clip, 3.0);
    bgcol = skyi * vec3(0.25, 0.41, 0.53);
    objcol = colori == 1 ? obji * vec3(0.94, 0.71, 0.48) : obji * vec3(0.54, 0.61, 0.38);
    lightpos = vec3(-7000.0, 6000.0 + 1500.0 * sin(1.7 * itime), -15000.0);

    vec2 p = 1.0 - 2.0 * gl_FragCoord.xy / resolution;
    p.y = p.y * resolution.y / resolution.x;

    mat3 A = rx(-0.5) * ry(2.0 * 3.141 * (-0.7)) * rz(2.75);
    mat3 R = rz(0.5 * 3.141 - 3.141 * 0.4) * ry(2.0 * (3.141 + 3.141 * 1.0));
    mat3 S = rx(0.015 * noise(vec3(0.84 * itime)))
           * ry(0.022 * noise(vec3(0.71 * itime)))
           * rz(0.022 * noise(vec3(1.19 * itime)));
    vec3 r = normalize(((vec3(p.x, p.y, terrafov) * A) * R) * S);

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

    vec3 col;
    if (s > FAR_CLIP) {
        col = bgcol - haze(s);
    } else {
        P = discontinuity_reduction(P, r);
        float fr = fresnel(P, r);
        col = 0.75 * (fr * objcol + shade(P, s));
    }
    col = correct(col);

    float grain = 0.05 * hash(length(p) * itime);
    gl_FragColor = vec4(0.7 * col - grain, depth) + blacklevel;
}
)");
}  // namespace

// Points at the joined array, which has static storage, so the pointer stays valid for the
// program's whole run. The far clip set in main is 1500 + 13500 * clip cubed with the sign kept:
// clip 0.5 gives 1500 + 1687.5 = 3187.5, and clip 1 gives 15000.
const char* sceneSourceA = text.data();
