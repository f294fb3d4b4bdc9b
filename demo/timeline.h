#pragma once
// The arithmetic of the show's clock: music position -> seconds -> track row.

constexpr double millisecondsToSeconds = 0.001;
constexpr double rowsPerSecond = 16.0;
// The first whole row at which the show is over: 164 seconds.
constexpr int endRow = 2624;

// The position in milliseconds as seconds, rounded to float.
inline float musicSeconds(int positionMs) { return float(double(positionMs) * millisecondsToSeconds); }

// The row is exactly sixteen times the float time the shaders get.
inline double rowAt(float seconds) { return double(seconds) * rowsPerSecond; }

// Truncation toward zero; NaN and values outside the 32-bit range give
// -2147483648, as the processor's own conversion does, without undefined behaviour.
inline int truncateToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return -2147483647 - 1;
    return int(value);
}

inline bool showIsOver(double row) { return truncateToInt(row) >= endRow; }

// "Scene ID" rounded to float, then truncated: 1 picks B, 2 picks C, anything else A.
template <class Scene>
Scene& sceneForId(double sceneId, Scene& a, Scene& b, Scene& c) {
    switch (truncateToInt(float(sceneId))) {
    case 1: return b;
    case 2: return c;
    default: return a;
    }
}
