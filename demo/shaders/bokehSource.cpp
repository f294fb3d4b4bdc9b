#include "shaderSources.h"

// Depth of field: scattered random taps whose spread follows the distance
// between each pixel's depth (the scene's alpha) and the focus depth.
const char* const bokehSource = R"(
uniform float itime;
uniform vec2 resolution;
uniform sampler2D tex0;
uniform float focus;
uniform float aperture;

const float F = 30.0;

float rand(vec2 co)
{
    return fract(sin(dot(co, vec2(12.9898, 78.233))) * 43758.5453);
}

// Random tap i for a spread of R pixels: within R/8 pixels of pp on each
// axis. The pattern moves with the music time.
vec2 tap(vec2 pp, float i, float R)
{
    float u = rand(vec2(0.2345 * itime + pp.x, i + pp.y));
    float w = rand(vec2(pp.x + i, pp.y + 0.7615 * itime));
    return pp + 0.25 * vec2(R * u - R / 2.0, R * w - R / 2.0) / resolution;
}

// The mean of 40 random taps: the same cost whatever the radius.
vec3 boxblur(vec2 pp, float r)
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 40; i++) {
        sum += texture2D(tex0, tap(pp, float(i), r)).rgb;
    }
    return sum / 40.0;
}

void main()
{
    vec2 pp = gl_FragCoord.xy / resolution;

    float d = texture2D(tex0, pp).a;
    for (int i = 0; i < 10; i++) {
        d += texture2D(tex0, tap(pp, float(i), 300.0)).a;
    }
    d /= 11.0;

    float af = -1.0 + 2.0 * focus;
    float fstop = aperture * resolution.x / 1000.0;

    // A depth of 0, or a focus depth at F, has no finite radius: the pixel
    // is kept sharp rather than read at undefined places.
    float denominator = d * (af - F);
    float r = denominator == 0.0 ? 0.0 : abs(fstop * F * (af - d) / denominator);

    gl_FragColor = vec4(boxblur(pp, r), 1.0);
}
)";
