#include "shaderSources.h"

#include "effectGlsl.h"
#include "glslText.h"

// Subtitles: the picture through a tone curve built from a five-tap block
// value, and one caption strip of "sub.png" over the band along uv.y = 0.
namespace {
constexpr auto text = joinText(R"(
uniform vec2 resolution;
uniform sampler2D tex0;
uniform sampler2D subs;
uniform float title;

)", effectGlslBlockValue, R"(
void main()
{
    vec2 uv = gl_FragCoord.xy / resolution;
    vec3 B = getblock(uv, 0.001125);

    // The edge term min(0.01, 0 - B) is -B for a block value that is never
    // negative, and its square taken as a product is B * B.
    vec3 base = 1.5 * B * B;

    vec2 st = vec2(1.25 * uv.x - 0.125,
                   1.25 * ((1.0 - uv.y) * resolution.y / resolution.x - title / 8.0));
    vec4 ss = texture2D(subs, st);

    // Full weight up to uv.y 0.18, none from 0.19, smooth in between.
    float q = clamp((0.19 - uv.y) / 0.01, 0.0, 1.0);
    float h = q * q * (3.0 - 2.0 * q);

    float a2 = ss.a * ss.a;
    float w = h * a2 * a2;

    gl_FragColor = vec4(base * (1.0 - w) + ss.rgb * w, 1.0);
}
)");
}  // namespace

const char* const subtitleSource = text.data();
