// What holds for all three scenes alike: the setter sends every scene the
// same values, and each must ignore those it does not read; no frame of the
// show's time range may carry a NaN or an infinity on to the depth of field.
#include "GlContext.h"
#include "PassRender.h"
#include "SceneChecks.h"
#include "shaderSources.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SceneCase {
    const char* name;
    const char* const* source;
    SceneValues (*inView)();
    void (*changeUnread)(SceneValues&);  // every value the scene does not read
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c) { return out << c.name; }

void changeAllButSceneA(SceneValues& v)
{
    v.thicc = 310.f;
    v.tangle = 47.f;
    v.bgint = 1.7f;
    v.strands = 640.f;
    v.bwadjust = 0.83f;
}

void changeAllButSceneB(SceneValues& v)
{
    v.tmult = 0.7f;
    v.clip = 0.45f;
    v.spheres = 2500.f;
    v.skyi = 1.3f;
    v.colori = 1;
    v.bwadjust = 0.83f;
    v.terrafov = 1.6f;
}

void changeAllButSceneC(SceneValues& v)
{
    v.thicc = 310.f;
    v.tangle = 47.f;
    v.bgint = 1.7f;
    v.strands = 640.f;
    v.tmult = 0.7f;
    v.clip = 0.45f;
    v.spheres = 2500.f;
    v.skyi = 1.3f;
    v.obji = 1.9f;
    v.colori = 1;
    v.blacklevel = 0.4f;
    v.terrafov = 1.6f;
}

const SceneCase kScenes[] = {
    {"A", &sceneSourceA, ballInView, changeAllButSceneA},
    {"B", &sceneSourceB, sheetInView, changeAllButSceneB},
    {"C", &sceneSourceC, blobInView, changeAllButSceneC},
};

class EveryScene : public ::testing::TestWithParam<SceneCase> {
protected:
    void SetUp() override { requireGlContext(); }

    PassPixels render(const SceneValues& values) { return renderScene(*GetParam().source, values); }
};

TEST_P(EveryScene, ValuesItDoesNotReadChangeNothing)
{
    for (float time : {0.f, 41.3f}) {
        SceneValues values = GetParam().inView();
        values.time = time;
        const PassPixels reference = render(values);
        GetParam().changeUnread(values);
        const PassPixels changed = render(values);
        ASSERT_FALSE(reference.empty());
        EXPECT_TRUE(bitIdentical(reference, changed)) << "music time " << time;
    }
}

TEST_P(EveryScene, MovingFramesStayFinite)
{
    for (float time : {3.7f, 41.2f, 150.9f}) {
        SceneValues values = GetParam().inView();
        values.time = time;
        EXPECT_TRUE(allFinite(render(values))) << "music time " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string("scene_") + info.param.name; });

}  // namespace
