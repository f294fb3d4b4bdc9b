#include "ofxFXObject.h"

#include <gtest/gtest.h>

// No GL context exists in this test: any GL call would crash the process.
TEST(PassLifetimeTest, ANeverAllocatedPassIsBuiltAndDestroyedWithoutGl) {
    auto* pass = new ofxFXObject;
    EXPECT_EQ(pass->passCount, 1);
    EXPECT_EQ(pass->bufferFormat, GL_RGBA);
    EXPECT_EQ(pass->textureCount, 0);
    EXPECT_EQ(pass->textureBuffers, nullptr);
    EXPECT_EQ(pass->swapBuffer.source, nullptr);
    EXPECT_EQ(pass->swapBuffer.destination, nullptr);
    EXPECT_EQ(pass->swapBuffer.swapCount, 0);
    EXPECT_FALSE(pass->shader.isLoaded());
    // Uses of a pass that was never allocated do nothing.
    pass->begin();
    pass->end();
    pass->swap();
    pass->draw(0, 0);
    pass->update();
    pass->beginTexture(0);
    pass->endTexture(0);
    EXPECT_EQ(pass->swapBuffer.destination, nullptr) << "a swap must not point it at a buffer that does not exist";
    EXPECT_EQ(pass->swapBuffer.swapCount, 0);
    EXPECT_FALSE(pass->getTexture().isAllocated());
    delete pass;
}
