#pragma once
// What the effect-pass tests share: a GL context, test pictures and a way to
// put a known picture into the buffer that a pass draws into next.
#include "FloatPixels.h"
#include "PassRender.h"

#include <gtest/gtest.h>

class ofxFXObject;

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override;
};

ofTexture flatTexture(int width, int height, Rgba colour);

// Paints the buffer that the pass's next use draws into, as an earlier frame would have.
void paintNextDrawBuffer(ofxFXObject& pass, Rgba colour);

inline bool sameRgba(const float* pixel, Rgba colour) {
    return pixel[0] == colour.r && pixel[1] == colour.g && pixel[2] == colour.b && pixel[3] == colour.a;
}
