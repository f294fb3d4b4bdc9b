#include "TrackSampling.h"

#include <cmath>
#include <cstdint>

namespace {

bool hasKeys(const Track* track) {
    return track != nullptr && track->keyCount > 0 && track->keys != nullptr;
}

// The row's place between k0 and k1. The row difference is taken in 64
// bits so keys more than 2^31 rows apart give their true distance rather
// than an overflowed one.
double segmentPlace(const TrackKey& k0, const TrackKey& k1, double row) {
    const int64_t rowSpan = static_cast<int64_t>(k1.row) - static_cast<int64_t>(k0.row);
    return (row - static_cast<double>(k0.row)) / static_cast<double>(rowSpan);
}

double interpolateSegment(const TrackKey& k0, const TrackKey& k1, double row) {
    if (k0.kind == Hold) return k0.value;
    if (k0.kind != Linear && k0.kind != Smooth && k0.kind != Square) return 0.0;
    const double t = segmentPlace(k0, k1, row);
    const float valueStep = k1.value - k0.value; // single precision on purpose
    const double d = valueStep;
    const double s = k0.value;
    switch (k0.kind) {
    case Linear:
        return t * d + s;
    case Smooth:
        return ((3.0 - 2.0 * t) * (t * t)) * d + s;
    case Square:
        return std::pow(t, 2.0) * d + s;
    default:
        return 0.0;
    }
}

} // namespace

int findKeyAtOrBefore(const Track* track, int row) {
    if (!hasKeys(track)) return -1;
    int lo = 0;
    int hi = track->keyCount;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int keyRow = track->keys[mid].row;
        if (keyRow < row) {
            lo = mid + 1;
        } else if (keyRow > row) {
            hi = mid;
        } else {
            return mid;
        }
    }
    return lo - 1;
}

double sampleTrack(const Track* track, double row) {
    if (!hasKeys(track)) return 0.0;
    const TrackKey* keys = track->keys;
    const double firstValue = keys[0].value;
    const double lastValue = keys[track->keyCount - 1].value;
    // Every key row fits 32 bits, so a whole row below that range lies
    // before all keys and one above it after all keys; a NaN row is taken
    // as before the first key. This keeps the conversion below defined.
    if (std::isnan(row)) return firstValue;
    const double wholeRow = std::floor(row);
    if (wholeRow < static_cast<double>(INT32_MIN)) return firstValue;
    if (wholeRow > static_cast<double>(INT32_MAX)) return lastValue;
    const int index = findKeyAtOrBefore(track, static_cast<int32_t>(wholeRow));
    if (index < 0) return firstValue;
    if (index > track->keyCount - 2) return lastValue;
    return interpolateSegment(keys[index], keys[index + 1], row);
}
