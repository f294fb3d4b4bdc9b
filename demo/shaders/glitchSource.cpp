/*
 * Builds the glitch fragment shader as one constant text and exposes it as glitchSource, splicing
 * the shared getblock function between its two halves with joinText. Inside, value noise from a
 * lattice hash, sampled at music time, picks the block size, block coordinates and thresholds.
 * Picked fragments get per-channel offsets, remixed or greened channels, three-row scanline splits
 * and a getblock-based boost; the other fragments are discarded.
 */
#include "shaderSources.h"

#include "effectGlsl.h"
#include "glslText.h"

// Glitch: letterbox bars, then blocks and rows of blocks picked by value
// noise each frame. A fragment that is not picked is discarded, so the pass's
// buffer keeps its older picture there.
namespace {
// The pieces must stay in this order, because getblock samples tex0 and so must follow the uniform
// declarations. Example of the block size: with a noise value n of 0.25 and GBLUR 0,
// blocksPerHeight is ceil(5^1.5) = ceil(11.18) = 12. At a height of 1080 that gives blocks 90
// pixels on a side.
constexpr auto text = joinText(R"(
uniform float itime;
uniform vec2 resolution;
uniform sampler2D tex0;
uniform sampler2D noiset;
uniform vec2 texf;
uniform float JITTER;
uniform float BLOCK;
uniform float BJ;
uniform float BF;
uniform float WAVY;
uniform float MANGLE;
uniform float GBLUR;

float hash(vec2 f)
{
    vec3 v = fract(vec3(f.x, f.y, f.x) * 0.1033);
    v += dot(v, v.yzx + 9.0);
    return fract((v.x + v.y) * v.z);
}

float noise(vec2 f)
{
    f *= 64.0;
    vec2 c = floor(f);
    vec2 a = fract(f);
    a = a * a * (3.0 - 2.0 * a);
    return mix(mix(hash(c), hash(c + vec2(1.0, 0.0)), a.x),
               mix(hash(c + vec2(0.0, 1.0)), hash(c + vec2(1.0, 1.0)), a.x), a.y);
}

float noise(float x)
{
    return noise(vec2(x));
}

// x^e with x^0 = 1 for every x, 0^0 included, as C's pow has it: the
// resting tracks use exponents of 0 on values that can be exactly 0.
float power(float x, float e)
{
    return e == 0.0 ? 1.0 : pow(x, e);
}

)", effectGlslBlockValue, R"(
bool isFinite(vec2 v)
{
    return abs(v.x) < 3.4e38 && abs(v.y) < 3.4e38;
}

void main()
{
    float t = itime;
    vec2 uv = gl_FragCoord.xy / resolution;

    if (uv.y < 0.111 || uv.y > 0.889) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }

    float n = noise(t + 123.0);
    float blocksPerHeight = ceil(GBLUR + pow(mod(20.0 * n, 20.0), 1.5));
    vec2 block = floor(gl_FragCoord.xy / (resolution.y / blocksPerHeight));

    // k is 0 wherever BLOCK times the noise is below 1 (always at music time
    // 0, where the noise is exactly 0), and has no value for a BLOCK that is
    // not a number: the block coordinates then have no value either, and
    // nothing is picked.
    float k = floor(BLOCK * noise(0.2 * t));
    vec2 uv_noise = block / k + floor(vec2(1234.0 * t, 3543.0 * t)) / 64.0;

    float block_thresh = 0.6 * power(fract(2.0453 * BF * t), 2.0 * BJ)
                       * (1.0 + WAVY * power(noise(10.73 * t - 123.0), JITTER));
    float line_thresh = 0.9 * power(fract(1.4351 * BF * t), 3.0 * BJ);

    float blockNoise = noise(uv_noise);
    bool inBlock = blockNoise < block_thresh;
    bool inLine = noise(vec2(uv_noise.y, 1.0)) < line_thresh;
    bool picked = k != 0.0 && isFinite(uv_noise) && (inBlock || inLine);
    if (!picked) {
        discard;
    }

    vec2 dist = 0.5 * (fract(uv_noise) - 0.5) * power(noise(0.31 * t), MANGLE);
    vec2 uv_r = uv - 0.125 * dist;
    vec2 uv_g = uv - 0.2 * dist;
    vec2 uv_b = uv + 0.1 * dist;

    vec3 colour = vec3(texture2D(tex0, uv_r).r, texture2D(tex0, uv_g).g, texture2D(tex0, uv_b).b);

    if (inBlock) {
        vec3 s = texture2D(tex0, uv_r).rgb;
        colour = vec3(-0.5 * s.r + 1.9 * s.g - 0.5 * s.b,
                      0.5 * s.r + 0.5 * s.b,
                      -0.5 * s.r + 1.9 * s.g - 0.5 * s.b);
    }

    if (1.5 * noise(vec2(uv_noise.y, -1.0)) < line_thresh) {
        colour = vec3(0.0, colour.r + colour.g + colour.b, 0.0);
    }

    if (1.5 * blockNoise < block_thresh || 1.5 * noise(vec2(uv_noise.y, 2.0)) < line_thresh) {
        float line = fract(gl_FragCoord.y / 3.0);
        if (line <= 0.333) {
            colour = texture2D(tex0, uv_r).rgb;
        } else if (line <= 0.666) {
            colour = texture2D(tex0, uv_g).rgb;
        } else {
            colour = texture2D(tex0, uv_b).rgb;
        }
    }

    vec3 e = max(vec3(0.01), colour - getblock(uv, -0.0025));
    colour += 2.0 * e * e;

    // Nothing reads this pass's alpha.
    gl_FragColor = vec4(min(colour, 0.85), 1.0);
}
)");
}  // namespace

// text has static storage, so this pointer stays valid for the whole run; it is zero-ended because
// joinText leaves its last place at zero.
const char* const glitchSource = text.data();
