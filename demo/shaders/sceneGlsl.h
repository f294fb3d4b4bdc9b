#pragma once
// GLSL functions that the scene texts share; joinText puts them together
// with a scene's own pieces at compile time.
#include "glslText.h"

// Hash of a scalar into 0..1; hash(0) is 0.
inline constexpr char sceneGlslHash[] = R"(
float hash(float c)
{
    return fract(sin(12.9898 * c) * 43758.5453);
}
)";

// Value noise in 0..1 (0 at the origin) and a triangle wave of period 1.
// Needs hash.
inline constexpr char sceneGlslNoise[] = R"(
float noise(vec3 x)
{
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    float n = i.x + 57.0 * i.y + 113.0 * i.z;
    return mix(mix(mix(hash(n), hash(n + 1.0), f.x),
                   mix(hash(n + 57.0), hash(n + 58.0), f.x), f.y),
               mix(mix(hash(n + 113.0), hash(n + 114.0), f.x),
                   mix(hash(n + 170.0), hash(n + 171.0), f.x), f.y), f.z);
}

float tri(float x)
{
    return abs(fract(x) - 0.5);
}
)";

// The field's normal by central differences NORMAL_STEP apart on each axis.
// Needs geometry and NORMAL_STEP.
inline constexpr char sceneGlslNormal[] = R"(
vec3 normal(vec3 p)
{
    vec3 e = vec3(NORMAL_STEP, 0.0, 0.0);
    return normalize(vec3(geometry(p + e.xyy) - geometry(p - e.xyy),
                          geometry(p + e.yxy) - geometry(p - e.yxy),
                          geometry(p + e.yyx) - geometry(p - e.yyx)));
}
)";

// Rotations about the three axes, built column by column.
inline constexpr char sceneGlslRotations[] = R"(
mat3 rx(float a)
{
    float c = cos(a);
    float s = sin(a);
    return mat3(1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
}

mat3 ry(float a)
{
    float c = cos(a);
    float s = sin(a);
    return mat3(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

mat3 rz(float a)
{
    float c = cos(a);
    float s = sin(a);
    return mat3(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
}
)";
