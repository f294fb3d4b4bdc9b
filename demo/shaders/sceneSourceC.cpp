/*
 * Builds scene C's fragment shader text at compile time and publishes it as sceneSourceC. main
 * sets the two clocks and the circling light. It casts a ray from the pixel through two fixed
 * rotations with no shake, and marches up to 50 steps from campos toward five balls joined by smin
 * with k 0.9. A hit is lit by shade times the through-light from sss and compressed as 0.38 *
 * lit^0.38; a miss keeps the grey fog. After grading, the colour is toned, vignetted and grained,
 * red and green are swapped, and it is blended toward grey by bwadjust.
 */
#include "shaderSources.h"

#include "sceneGlsl.h"

// Scene C: five balls melting into one rippled blob against a grey fog.
namespace {
constexpr auto text = joinText(R"(
uniform float itime;
uniform float bwadjust;
uniform vec2 resolution;

#define E 0.001
#define FAR_CLIP 30
#define STEPS 50
#define NORMAL_STEP 0.001

// Per-frame values, set at the start of main: strict compilers refuse
// globals initialised from uniforms.
float ts = 0.0;
float tf = 0.0;
vec3 lightpos = vec3(0.0);

const vec3 campos = vec3(-4.0, -1.9, 6.0);
const vec3 fogcol = vec3(0.22, 0.22, 0.22);

)", sceneGlslHash, R"(
float smin(float a, float b)
{
    float k = 0.9;
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}

float ball(vec3 p, vec3 offset)
{
    return length(p + offset) - 1.75;
}

float geometry(vec3 p)
{
    float d1 = ball(p, 1.2 * vec3(sin(5.01 * ts), -cos(4.91 * ts), cos(5.21 * ts)));
    float d2 = ball(p, 1.2 * vec3(-sin(4.78 * ts), cos(5.38 * ts), sin(4.81 * ts)));
    float d3 = ball(p, 1.2 * vec3(cos(5.09 * ts), -sin(5.33 * ts), -cos(5.15 * ts)));
    float d4 = ball(p, 1.2 * vec3(-cos(5.59 * ts), -cos(4.49 * ts), -sin(5.15 * ts)));
    float d5 = ball(p, 1.2 * vec3(sin(5.55 * ts), sin(4.63 * ts), cos(5.65 * ts)));
    float dp = 0.03 * sin(1.9 * tf + 11.0 * p.x) * cos(2.0 * tf + 11.0 * p.y)
             + 0.002 * cos(1.9 * tf + 33.0 * (p.y - p.x)) * sin(2.0 * tf + 37.0 * p.z);
    return smin(smin(smin(smin(d1, d2), d3), d4), d5) + dp;
}

)", sceneGlslNormal, sceneGlslRotations, R"(
// Occlusion from six field samples stepping out along m, nearer ones
// weighing more.
float ao(vec3 q, vec3 m)
{
    float occ = 6.0;
    float f = 0.6;
    for (int i = 0; i < 6; i++) {
        q = q + 0.06 * m;
        occ = occ - abs(geometry(q) * f);
        f = 0.6 * f;
    }
    return clamp(36.0 * (1.0 - occ / 6.0), 0.0, 1.0);
}

// Light through the blob: marches on inside from just past the hit point
// until it leaves; thin parts let more light through.
float sss(vec3 p, vec3 v, vec3 r)
{
    vec3 start = p;
    vec3 o = p + v;
    float len = 0.0;
    vec3 q = o;
    for (int i = 0; i < 40; i++) {
        q = o + r * len;
        float dist = geometry(q);
        len = len + abs(dist);
        if (dist > E) {
            break;
        }
    }
    float a = ao(q, -normal(q));
    float de = mix(2.0 * pow(0.5 / a, 0.5), 0.5, 0.5);
    return 1.5 * de * min(2.0, 2.25 / pow(0.1 + length(q - start), 1.4));
}

vec3 shade(vec3 p, float s)
{
    vec3 L = normalize(vec3(0.61, 0.5, 0.33));
    vec3 n = normal(p);
    // From the light to the point, not toward the light.
    vec3 l = normalize(p - lightpos);
    float amb = ao(p, n);
    float intensity = (0.3 + 0.7 * max(0.0, dot(l, n)) + 0.75 * sqrt(amb)) * 0.45;
    vec3 lit = L + 0.7 * pow(max(dot(l, n), 0.0), 100.0);
    vec3 surface = lit * intensity * mix(1.0 - L, vec3(1.0, 1.0, 1.0), 0.4) * mix(amb, 1.0, 0.5);
    return mix(surface, fogcol, s / float(FAR_CLIP));
}

vec3 correct(vec3 col)
{
    col = 1.1 * col - 0.05;
    col = smoothstep(0.1, 0.8, col);
    col.b = 0.03 + 1.2 * pow(col.b, 1.3);
    col.r = pow(col.r, 0.8);
    return col + 0.05;
}

void main()
{
    ts = 0.4 * itime;
    tf = 4.0 * itime;
    lightpos = 10.0 * vec3(sin(0.47 * tf), cos(0.41 * tf), -sin(0.31 * tf));

    vec2 p = 1.0 - 2.0 * gl_FragCoord.xy / resolution;
    p.y = p.y * resolution.y / resolution.x;

    mat3 A = rx(-0.25) * ry(2.0) * rz(0.06);
    mat3 R = rz(0.0) * ry(0.6) * rx(0.0);
    vec3 r = normalize((vec3(p.x, p.y, 1.0) * A) * R);

    float s = 0.0;
    vec3 P = campos;
    for (int i = 0; i < STEPS; i++) {
        P = campos + r * s;
        float dist = geometry(P);
        s = s + dist;
        if (s > float(FAR_CLIP) || dist < E) {
            break;
        }
    }

    // A ray that used all its steps counts as a hit where it stopped.
    vec3 col = fogcol;
    if (s <= float(FAR_CLIP)) {
        vec3 n = normal(P);
        vec3 lit = 1.5 * shade(P, s) * sss(P, 0.01 * mix(-n, r, 0.5), r);
        col = 0.38 * pow(lit, vec3(0.38));
    }
    col = correct(col);

    vec3 tone = 1.65 * pow(col, vec3(1.0 / 1.55));
    float vignette = 0.6 / (0.8 + 1.3 * dot(p, p));
    float grain = 0.02 * hash(length(p) * ts);
    vec3 rgb = grain + 1.5 * vignette * tone.grb;
    float q = dot(rgb, rgb);
    gl_FragColor = vec4(mix(rgb, vec3(q, q, q), bwadjust), 1.0);
}
)");
}  // namespace

// Points at the joined array in static storage, valid for the program's whole run.
const char* sceneSourceC = text.data();
