#pragma once
// Joins pieces of GLSL text into one text at compile time, so that shaders
// can share functions and still be single constant texts.
#include <array>
#include <cstddef>

// The texts joined in order into one zero-ended text.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> joinText(const char (&... parts)[N])
{
    std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
    std::size_t at = 0;
    auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i) joined[at++] = part[i];
    };
    (append(parts, N), ...);
    return joined;  // the last place keeps its zero
}
