#pragma once
// getblock, the block value of the glitch and subtitle shaders, as GLSL text
// that each splices into its own after declaring "tex0".

// The fourth root of a five-tap product of tex0 (p twice, and p stepped by
// 2d along both axes and along each); a negative product (negative input
// colour) has no root and counts as 0.
#define BLOCK_VALUE_SOURCE                                                  \
    "vec3 getblock(vec2 p, float d)\n"                                      \
    "{\n"                                                                   \
    "    vec3 c = texture2D(tex0, p).rgb;\n"                                \
    "    vec3 product = c * texture2D(tex0, p + vec2(2.0 * d, 2.0 * d)).rgb\n" \
    "                     * texture2D(tex0, p + vec2(0.0, 2.0 * d)).rgb\n"  \
    "                     * c\n"                                            \
    "                     * texture2D(tex0, p + vec2(2.0 * d, 0.0)).rgb;\n" \
    "    return pow(max(product, 0.0), vec3(0.25));\n"                      \
    "}\n"
