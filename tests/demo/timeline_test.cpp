/*
 * Tests the timeline functions alone: music milliseconds to float seconds and to rows at 16 per
 * second, the end of the show at row 2624, the scene chosen from a Scene ID value, and the int
 * sent for Object color.
 */
#include "timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TimelineTest, MusicPositionsBecomeFloatSecondsAndRows) {
    struct Case { int positionMs; float seconds; double row; bool over; };
    const Case cases[] = {
        {0, 0.f, 0.0, false},
        {1000, 1.f, 16.0, false},
        {62, 0.062f, 0.9919999837875366, false},
        {63, 0.063f, 1.0080000162124634, false},
        {163999, 163.999f, 2623.98388671875, false},
        {164000, 164.f, 2624.0, true},
        {200000, 200.f, 3200.0, true},
    };
    for (const Case& c : cases) {
        const float seconds = musicSeconds(c.positionMs);
        EXPECT_EQ(seconds, c.seconds) << c.positionMs << " ms";
        EXPECT_EQ(rowAt(seconds), c.row) << c.positionMs << " ms";
        EXPECT_EQ(showIsOver(rowAt(seconds)), c.over) << c.positionMs << " ms";
    }
    EXPECT_EQ(int(std::floor(rowAt(musicSeconds(62)))), 0);
    EXPECT_EQ(int(std::floor(rowAt(musicSeconds(63)))), 1);
}

// The id is rounded to float first, so 0.99999999 becomes 1.0f and picks B. Ids of 3 or more,
// negative ids, NaN and ±1e10 all pick A.
TEST(TimelineTest, SceneIdIsRoundedToFloatThenTruncated) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double id; char scene; };
    const Case cases[] = {
        {0.0, 'A'}, {0.9999, 'A'}, {1.0, 'B'}, {1.5, 'B'}, {2.7, 'C'}, {3.0, 'A'}, {-0.5, 'A'}, {-1.0, 'A'},
        {0.99999999, 'B'}, {1.99999999, 'C'}, {2.9999999, 'A'}, {nan, 'A'}, {1e10, 'A'}, {-1e10, 'A'},
    };
    char a = 'A', b = 'B', c = 'C';
    for (const Case& test : cases) EXPECT_EQ(sceneForId(test.id, a, b, c), test.scene) << "Scene ID " << test.id;
}

TEST(TimelineTest, ObjectColorIsTruncatedFromTheDoubleWithoutUndefinedBehaviour) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; int sent; };
    // Values in range truncate toward zero: -1.9 gives -1. Anything out of int range, NaN and the
    // infinities give the int minimum instead of undefined behaviour.
    const Case cases[] = {
        {0.99999999, 0}, {1.0, 1}, {1.7, 1}, {-0.5, 0}, {-1.9, -1}, {2147483647.9, 2147483647},
        {-2147483648.9, -2147483647 - 1}, {2147483648.0, -2147483647 - 1}, {-2147483649.0, -2147483647 - 1},
        {nan, -2147483647 - 1}, {inf, -2147483647 - 1}, {-inf, -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(truncateToInt(c.value), c.sent) << "Object color " << c.value;
}

}  // namespace
