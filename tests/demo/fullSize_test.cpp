/*
 * Checks that this build sizes its passes at 1920 by 1080. A frame at 10 s must send that size as
 * scene A's resolution uniform and give the post pass output that wide.
 */
#include "AppFixture.h"

namespace {

TEST_F(AppTest, TheFirstBuildRendersAtNineteenTwentyByTenEighty) {
    setUpApp();
    EXPECT_EQ(app->passWidth, 1920);
    EXPECT_EQ(app->passHeight, 1080);
    frameAt(10000);
    ASSERT_EQ(app->currentScene, &app->sceneA);
    const ofShader& shader = app->sceneA.shader;
    ASSERT_GE(shader.getUniformLocation("resolution"), 0);
    float size[2] = {0, 0};
    glGetUniformfv(shader.getProgram(), shader.getUniformLocation("resolution"), size);
    EXPECT_EQ(size[0], 1920.f);
    EXPECT_EQ(size[1], 1080.f);
    EXPECT_EQ(app->postPass.getTexture().getWidth(), 1920.f);
}

}  // namespace
