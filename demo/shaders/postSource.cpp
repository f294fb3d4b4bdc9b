#include "shaderSources.h"

// Colour: vertical mirror, 16-tap chromatic aberration, gamma, filmic tone
// curve, grain, and after 38.05 s the letterbox bars again.
const char* const postSource = R"(
uniform float time;
uniform float W;
uniform float T2;
uniform float brightness;
uniform float rc;
uniform float gc;
uniform float bc;
uniform float cmult;
uniform vec3 mouse;
uniform vec2 resolution;
uniform sampler2D tex0;

const int N = 16;

// The point c + s * (UV - c) about the centre c = (0.5, 0.5), with uv = 1 - 2 UV.
vec2 co(vec2 uv, float s)
{
    return 0.5 - 0.5 * (uv * s);
}

// Each channel from its own taps: red and green scaled toward the centre,
// blue away from it, so the fringe grows with the distance from the centre.
vec3 ca(vec2 UV, float vmult)
{
    vec2 uv = 1.0 - 2.0 * UV;
    float kr = rc + 0.001 * vmult;
    float kg = gc + 0.001 * vmult;
    float kb = bc + 0.001 * vmult;
    float sr = 1.0;
    float sg = 1.0;
    float sb = 1.0;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < N; i++) {
        sum.r += texture2D(tex0, co(uv, sr)).r / 16.0;
        sum.g += texture2D(tex0, co(uv, sg)).g / 16.0;
        sum.b += texture2D(tex0, co(uv, sb)).b / 16.0;
        sr *= kr;
        sg *= kg;
        sb /= kb;
    }
    return sum;
}

float hash(float c)
{
    return fract(sin(c * 12.9898) * 43758.5453);
}

// F(x) = q / (q + x + T2^2). A denominator of 0 gives 0: without a toe a
// level of 0 is 0/0, whose limit is 0 (only a negative level meets the other
// zeros of the denominator).
vec3 filmic_reinhard_curve(vec3 x)
{
    vec3 q = (T2 * T2 + 1.0) * x * x;
    vec3 d = q + x + T2 * T2;
    return vec3(d.r == 0.0 ? 0.0 : q.r / d.r,
                d.g == 0.0 ? 0.0 : q.g / d.g,
                d.b == 0.0 ? 0.0 : q.b / d.b);
}

// The curve scaled so that W maps to 1.0. A white point whose curve value is
// 0 puts every lit level above white (1.0) and leaves a dark one at 0.
vec3 filmic_reinhard(vec3 x)
{
    vec3 f = filmic_reinhard_curve(x);
    float fw = filmic_reinhard_curve(vec3(W)).r;
    return fw == 0.0 ? vec3(greaterThan(f, vec3(0.0))) : f / fw;
}

void main()
{
    float vmult = cmult + 0.08 * sin(48.0 * time);
    vec2 pp = gl_FragCoord.xy / resolution;

    if (time > 38.05 && (pp.y < 0.111 || pp.y > 0.889)) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }

    vec2 UV = vec2(pp.x, 1.0 - pp.y);
    // A negative channel has no defined power: it counts as 0.
    vec3 colour = pow(max(ca(UV, vmult), 0.0), vec3(1.0 / 2.2));

    vec2 p = 1.0 - 2.0 * gl_FragCoord.xy / resolution;
    p.y *= resolution.y / resolution.x;
    float grain = 0.02 * hash(length(p) * time);

    colour = filmic_reinhard(brightness * colour);
    gl_FragColor = vec4(clamp(colour + grain, 0.0, 1.0), 1.0);
}
)";
