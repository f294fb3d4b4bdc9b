#pragma once
// GLSL functions that the effect texts share.

// getblock: the fourth root of a five-tap product of tex0 (p twice, and p
// stepped by 2d along both axes and along each). A negative product
// (negative input colour) has no root and counts as 0. Needs tex0.
inline constexpr char effectGlslBlockValue[] = R"(
vec3 getblock(vec2 p, float d)
{
    vec3 c = texture2D(tex0, p).rgb;
    vec3 product = c * texture2D(tex0, p + vec2(2.0 * d, 2.0 * d)).rgb
                     * texture2D(tex0, p + vec2(0.0, 2.0 * d)).rgb
                     * c
                     * texture2D(tex0, p + vec2(2.0 * d, 0.0)).rgb;
    return pow(max(product, 0.0), vec3(0.25));
}
)";
