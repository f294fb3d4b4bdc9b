// Sampling tracks at fractional rows, and the key search under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "TrackSampling.h"

namespace {

// A track over keys held by the test.
struct TestTrack {
    // Builds a Track that borrows the vector's storage, so it is usable only while this object
    // lives at its address; an empty list gives null keys, as a loaded track with no keys has.
    explicit TestTrack(std::vector<TrackKey> keyList) : keys(std::move(keyList)) {
        track.name = nullptr;
        track.keys = keys.empty() ? nullptr : keys.data();
        track.keyCount = static_cast<int32_t>(keys.size());
    }
    std::vector<TrackKey> keys;
    Track track;
};

// Kinds are plain integers cast to KeyInterpolation, so values outside the named kinds can be
// tried.
TestTrack twoKeyTrack(int32_t firstKind, int32_t secondKind = Hold) {
    return TestTrack({{0, 2.0f, static_cast<KeyInterpolation>(firstKind)},
                      {16, 3.0f, static_cast<KeyInterpolation>(secondKind)}});
}

struct SampleCase {
    int32_t kind;
    double row;
    double expected;
};

// Key 0 at row 0 with 2.0 and key 1 at row 16 with 3.0; key 0's kind rules.
const SampleCase twoKeySamples[] = {
    {Hold, 0.0, 2.0},     {Hold, 4.0, 2.0},          {Hold, 15.75, 2.0},
    {Linear, 4.0, 2.25},  {Linear, 8.0, 2.5},        {Linear, 15.75, 2.984375},
    {Linear, 4.5, 2.28125},
    {Smooth, 4.0, 2.15625}, {Smooth, 8.0, 2.5},      {Smooth, 15.75, 2.99927520751953125},
    {Square, 4.0, 2.0625},  {Square, 8.0, 2.25},     {Square, 15.75, 2.968994140625},
    {7, 0.0, 0.0},        {7, 8.0, 0.0},             {7, 15.75, 0.0},
    {-1, 0.0, 0.0},       {-1, 8.0, 0.0},            {-1, 15.99, 0.0},
    {-128, 4.0, 0.0},     {4, 4.0, 0.0},
};

// The weight is t = row / 16 over the segment: Linear gives 2 + t, Square 2 + t², and Smooth 2 +
// t²(3 − 2t). At row 4, t = 0.25 gives 2.25, 2.0625 and 2.15625, and row 4.5 shows that the row's
// fraction counts. Hold stays at 2.0 to the segment's end. Unknown kinds such as 7, -1, -128 and 4
// give 0.0, even on key 0's own row.
TEST(SampleTrack, InterpolatesEachKindAcrossTheSegment) {
    for (const SampleCase& sample : twoKeySamples) {
        const TestTrack test = twoKeyTrack(sample.kind);
        EXPECT_EQ(sampleTrack(&test.track, sample.row), sample.expected)
            << "kind " << sample.kind << " at row " << sample.row;
    }
}

// Before the first key the first value comes back, and at or past the last key the last value,
// whatever either key's kind; -0.001 counts as row -1.
TEST(SampleTrack, OutsideTheKeysGivesFirstOrLastValueForEveryKind) {
    const int32_t kinds[] = {Hold, Linear, Smooth, Square, 7, -1};
    for (int32_t firstKind : kinds) {
        for (int32_t secondKind : kinds) {
            const TestTrack test = twoKeyTrack(firstKind, secondKind);
            SCOPED_TRACE(testing::Message() << "kinds " << firstKind << ", " << secondKind);
            EXPECT_EQ(sampleTrack(&test.track, -3.0), 2.0);
            EXPECT_EQ(sampleTrack(&test.track, -0.001), 2.0);
            EXPECT_EQ(sampleTrack(&test.track, 16.0), 3.0);
            EXPECT_EQ(sampleTrack(&test.track, 16.5), 3.0);
            EXPECT_EQ(sampleTrack(&test.track, 1000.0), 3.0);
        }
    }
}

// 0.7f − 0.1f rounded to float differs from the same difference taken in double; the ASSERT keeps
// the check meaningful, and the sample at t = 0.5 must use the float step.
TEST(SampleTrack, ValueStepIsTakenInSinglePrecision) {
    const TestTrack test({{0, 0.1f, Linear}, {16, 0.7f, Hold}});
    const float singleStep = 0.7f - 0.1f;
    const double doubleStep = static_cast<double>(0.7f) - static_cast<double>(0.1f);
    ASSERT_NE(static_cast<double>(singleStep), doubleStep);
    const double sampled = sampleTrack(&test.track, 8.0);
    EXPECT_EQ(sampled, 0.5 * static_cast<double>(singleStep) + static_cast<double>(0.1f));
    EXPECT_NE(sampled, 0.5 * doubleStep + static_cast<double>(0.1f));
}

// At a key's row the result is its stored float widened, with no rounding from arithmetic.
TEST(SampleTrack, KeyValuesComeBackWidenedExactly) {
    const TestTrack test({{0, 0.1f, Linear}, {16, 0.7f, Hold}});
    EXPECT_EQ(sampleTrack(&test.track, 0.0), static_cast<double>(0.1f));
    EXPECT_EQ(sampleTrack(&test.track, 16.0), static_cast<double>(0.7f));
}

// A single key governs every row, before and after its own.
TEST(SampleTrack, OneKeyGivesItsValueEverywhere) {
    const TestTrack test({{10, 5.0f, Linear}});
    for (double row : {-1e6, 0.0, 9.5, 10.0, 10.5, 20.0, 1e6}) EXPECT_EQ(sampleTrack(&test.track, row), 5.0) << row;
}

TEST(SampleTrack, NoKeysOrNoTrackGivesZero) {
    const TestTrack empty({});
    for (double row : {-5.0, 0.0, 3.5, 1e6}) {
        EXPECT_EQ(sampleTrack(&empty.track, row), 0.0) << row;
        EXPECT_EQ(sampleTrack(nullptr, row), 0.0) << row;
    }
}

TEST(SampleTrack, WholeRowIsTakenTowardMinusInfinity) {
    // -0.5 is searched as row -1, so a key at -1 governs it...
    const TestTrack keyAtMinusOne({{-1, 1.0f, Linear}, {0, 3.0f, Hold}});
    // Linear from 1.0 at row -1 to 3.0 at row 0, with t = 0.5, gives 2.0.
    EXPECT_EQ(sampleTrack(&keyAtMinusOne.track, -0.5), 2.0);
    // ...and with the first key at 0 it lies before every key.
    const TestTrack keyAtZero({{0, 2.0f, Linear}, {16, 3.0f, Hold}});
    EXPECT_EQ(sampleTrack(&keyAtZero.track, -0.5), 2.0);
    // -0.0 is taken as row 0 and lands exactly on key 0.
    EXPECT_EQ(sampleTrack(&keyAtZero.track, -0.0), 2.0);
}

// NaN, and rows below the first key even beyond the 32-bit range, give the first value; rows past
// the last key give the last.
TEST(SampleTrack, RowsBeyond32BitsAndNaNAreDefined) {
    const TestTrack test({{-5, 1.0f, Linear}, {5, 9.0f, Linear}});
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double row;
        double expected;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 1.0}, {-infinity, 1.0}, {-1e300, 1.0},
        {-3e9, 1.0}, {static_cast<double>(INT32_MIN) - 0.5, 1.0}, {3e9, 9.0},
        {static_cast<double>(INT32_MAX) + 1.0, 9.0}, {1e300, 9.0}, {infinity, 9.0},
    };
    for (const auto& sample : cases) EXPECT_EQ(sampleTrack(&test.track, sample.row), sample.expected) << sample.row;
}

TEST(SampleTrack, KeysAtTheEndsOf32BitRowsSpanTheirTrueDistance) {
    const TestTrack test({{INT32_MIN, 0.0f, Linear}, {INT32_MAX, 1.0f, Hold}});
    // The span INT32_MAX − INT32_MIN is 4294967295, which int32 cannot hold; row 0 lies 2147483648
    // rows in, and EXPECT_DOUBLE_EQ allows for the rounding of the division.
    EXPECT_DOUBLE_EQ(sampleTrack(&test.track, 0.0), 2147483648.0 / 4294967295.0);
    EXPECT_EQ(sampleTrack(&test.track, static_cast<double>(INT32_MIN)), 0.0);
    EXPECT_EQ(sampleTrack(&test.track, static_cast<double>(INT32_MAX)), 1.0);
}

// The result is the index of the last key whose row is at or below the one asked for, or -1 before
// every key.
TEST(FindKeyAtOrBefore, KeysAtZeroSixteenAndThirtyTwo) {
    const TestTrack test({{0, 1.0f, Hold}, {16, 2.0f, Hold}, {32, 3.0f, Hold}});
    const struct {
        int row;
        int index;
    } cases[] = {{INT32_MIN, -1}, {-1, -1}, {0, 0}, {1, 0}, {15, 0}, {16, 1},
                 {31, 1}, {32, 2}, {40, 2}, {INT32_MAX, 2}};
    for (const auto& search : cases) EXPECT_EQ(findKeyAtOrBefore(&test.track, search.row), search.index) << search.row;
}

// Keys sit at -10, -7, -4 and so on, and the rows run from before the first key to past the last.
// The reference scan may stop at the first key beyond the row because rows ascend, and the ASSERT
// stops at the first mismatch.
TEST(FindKeyAtOrBefore, AgreesWithALinearScanOverManyKeys) {
    for (int keyCount : {1, 2, 3, 7, 64, 1000}) {
        std::vector<TrackKey> keys;
        for (int index = 0; index < keyCount; ++index) keys.push_back({index * 3 - 10, 0.0f, Hold});
        const TestTrack test(keys);
        for (int row = -15; row < keyCount * 3; ++row) {
            int expected = -1;
            for (int index = 0; index < keyCount && keys[index].row <= row; ++index) expected = index;
            ASSERT_EQ(findKeyAtOrBefore(&test.track, row), expected) << keyCount << " keys, row " << row;
        }
    }
}

TEST(FindKeyAtOrBefore, NoKeysOrNoTrackGivesMinusOne) {
    const TestTrack empty({});
    EXPECT_EQ(findKeyAtOrBefore(&empty.track, 0), -1);
    EXPECT_EQ(findKeyAtOrBefore(nullptr, 0), -1);
}

} // namespace
