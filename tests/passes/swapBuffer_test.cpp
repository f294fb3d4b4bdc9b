/*
 * Checks the ofxSwapBuffer inside a pass set up by makeFlatPass. After allocate, source is
 * buffers[0], destination is buffers[1], and getTexture returns the destination's texture. Each
 * swap increments swapCount and sets both pointers from the new count, which must keep alternating
 * even when the count wraps past the int maximum. clear paints both buffers with the given alpha
 * and leaves the swap state alone; release frees both buffers but leaves the pointers in place.
 */
#include "PassFixture.h"

namespace {

using SwapBufferTest = PassTest;

TEST_F(SwapBufferTest, AllocateLeavesSourceOnFirstDestinationOnSecondBothOpaqueBlack) {
    ofxFXObject pass;
    makeFlatPass(pass);
    EXPECT_EQ(pass.swapBuffer.source, &pass.swapBuffer.buffers[0]);
    EXPECT_EQ(pass.swapBuffer.destination, &pass.swapBuffer.buffers[1]);
    EXPECT_EQ(pass.swapBuffer.swapCount, 0);
    EXPECT_EQ(&pass.getTexture(), &pass.swapBuffer.buffers[1].getTexture());
    EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[0].getTexture(), opaqueBlack));
    EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[1].getTexture(), opaqueBlack));
}

TEST_F(SwapBufferTest, SwapsSetThePointersFromTheCount) {
    ofxFXObject pass;
    makeFlatPass(pass);
    ofxSwapBuffer& swap = pass.swapBuffer;
    ofFbo* first = &swap.buffers[0];
    ofFbo* second = &swap.buffers[1];
    struct Step { int count; ofFbo* source; ofFbo* destination; };
    // Odd counts put source on the first buffer and even counts on the second, so the first swap
    // after allocate changes only the count.
    const Step steps[] = {{1, first, second}, {2, second, first}, {3, first, second}, {4, second, first}};
    for (const Step& step : steps) {
        swap.swap();
        EXPECT_EQ(swap.swapCount, step.count);
        EXPECT_EQ(swap.source, step.source) << "after swap " << step.count;
        EXPECT_EQ(swap.destination, step.destination) << "after swap " << step.count;
    }
}

TEST_F(SwapBufferTest, SwapsKeepAlternatingWhenTheCountWraps) {
    ofxFXObject pass;
    makeFlatPass(pass);
    ofxSwapBuffer& swap = pass.swapBuffer;
    // 2147483647 is the int maximum; the test expects the next count to act as even and move
    // source to the second buffer, then the one after to move it back.
    swap.swapCount = 2147483647;
    swap.swap();
    EXPECT_EQ(swap.source, &swap.buffers[1]);
    EXPECT_EQ(swap.destination, &swap.buffers[0]);
    swap.swap();
    EXPECT_EQ(swap.source, &swap.buffers[0]);
    EXPECT_EQ(swap.destination, &swap.buffers[1]);
}

TEST_F(SwapBufferTest, ClearPaintsBothBuffersWithTheAlphaAndKeepsTheSwapState) {
    ofxFXObject pass;
    makeFlatPass(pass);
    pass.swapBuffer.swap();
    for (int alpha : {0, 255}) {
        pass.swapBuffer.clear(alpha);
        // Alpha 255 compares as 1.0 and alpha 0 as 0.0 in float texels.
        const Rgba expected{0, 0, 0, alpha / 255.f};
        EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[0].getTexture(), expected)) << "alpha " << alpha;
        EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[1].getTexture(), expected)) << "alpha " << alpha;
        // The swap before the loop set the count to 1, and clear must not change it.
        EXPECT_EQ(pass.swapBuffer.swapCount, 1);
        EXPECT_EQ(pass.swapBuffer.destination, &pass.swapBuffer.buffers[1]);
    }
}

TEST_F(SwapBufferTest, ReleaseFreesBothBuffersButKeepsThePointers) {
    ofxFXObject pass;
    makeFlatPass(pass);
    pass.swapBuffer.release();
    EXPECT_FALSE(pass.swapBuffer.buffers[0].isAllocated());
    EXPECT_FALSE(pass.swapBuffer.buffers[1].isAllocated());
    EXPECT_EQ(pass.swapBuffer.destination, &pass.swapBuffer.buffers[1]);
}

}  // namespace
