/*
 * Builds the full scene with buildScene against a fresh scene manager and checks the step
 * observer. It checks the step names in order, compares the object handed with each step against
 * the manager's object list, and checks the scene's counts when the last step fires. SetUp resets
 * the GL test state, creates the help overlay and installs the fixture's manager as the global
 * one, so the build adds to it.
 */
#include "engine/SceneAssembly.h"
#include "pendulum/Pendulum.h"
#include "scene/SceneManager.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SceneAssembly : public EngineStateTest {
protected:
    void SetUp() override
    {
        gltest::resetState();
        helpOverlay = HelpOverlay::create();
        sceneManager = &manager;
    }
    SceneManager manager;
};

// The observer sees each step once, in the entry point's order, right after it: the objects it is
// handed are the ones in the scene, and the last step comes when the scene is complete.
TEST_F(SceneAssembly, ObserverSeesEveryStepAfterItIsDone)
{
    std::vector<std::string> names;
    std::vector<SceneObject*> objects;
    size_t objectsAtLastStep = 0, planesAtLastStep = 0, lightsAtLastStep = 0;
    // Silences the loading messages that the build prints, for the duration of the test.
    testsupport::CaptureStdout quiet;
    buildScene([&](const SceneStep& step) {
        names.push_back(step.name);
        objects.push_back(step.object);
        // These are overwritten at each step, so after the build they hold only the counts seen by
        // the last step.
        objectsAtLastStep = manager.objects.size();
        planesAtLastStep = manager.shadowPlanes.size();
        lightsAtLastStep = manager.lights.size();
    });

    EXPECT_EQ(names, (std::vector<std::string>{
                         "pendulum and its graph", "back wall (wood.bmp)", "left wall (a.bmp)",
                         "right wall (brick.bmp, door.bmp)", "ground (ground.bmp)",
                         "sky dome (dome.bmp)",
                         "platform (tow.obj, tow.mtl, normals, display list)",
                         "shadow planes and light"}));
    ASSERT_EQ(objects.size(), 8u);
    ASSERT_EQ(manager.objects.size(), 7u);
    EXPECT_NE(dynamic_cast<Pendulum*>(objects[0]), nullptr);
    // Step 0 hands over the pendulum, but it is the fifth object added. The room objects of steps
    // 1 to 4 come first, so for those steps objects[i] is manager.objects[i - 1].
    EXPECT_EQ(objects[0], manager.objects[4]) << "the pendulum joins the scene after the room";
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(objects[i], manager.objects[i - 1]) << names[i];
    EXPECT_EQ(objects[5], manager.objects[5]);
    EXPECT_EQ(objects[6], manager.objects[6]);
    // The shadow-planes-and-light step adds no scene object and hands over null.
    EXPECT_EQ(objects[7], nullptr);
    EXPECT_EQ(objectsAtLastStep, 7u);
    EXPECT_EQ(planesAtLastStep, 4u);
    EXPECT_EQ(lightsAtLastStep, 1u);
    EXPECT_EQ(framePeriodMs, 30);
}

}  // namespace
