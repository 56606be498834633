/*
 * Draws the lab's bobs with fixed-function OpenGL and reads the window back, comparing a draw with
 * far sides left out against one with them kept, from three eyes. The fixture switches to the
 * engine's singletons and resets GL state before each test, and drawnFrom resets it again before
 * every picture, so both draws of a pair start alike.
 */
#include "lab/scene/LabBobs.h"
#include "lab/model/LabModel.h"
#include "pendulum/PendulumDrawing.h"
#include "tests/support/EngineStateTest.h"
#include "tests/support/GlTestEnv.h"

#include <GL/glu.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

class LabBobsGl : public EngineStateTest {
protected:
    LabBobsGl() { useEngineSingletons(); }
    void SetUp() override { gltest::resetState(); }
};

std::vector<unsigned char> drawnFrom(LabBobs& bobs, const Vector3& eye)
{
    const int side = gltest::requestedWindowSize();
    // gluPerspective and gluLookAt multiply onto the current matrices, so each picture must start
    // from the reset state or the second would compound the first's view.
    gltest::resetState();
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    gluPerspective(40.0, 1.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    // Aims four units below the stand's pivot, where the bobs hang.
    gluLookAt(eye.x, eye.y, eye.z, standPivot.x, standPivot.y - 4.0, standPivot.z, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat light[] = {5.0f, 20.0f, 15.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bobs.draw();
    std::vector<unsigned char> rgba(static_cast<size_t>(side * side * 4));
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Where the browser leaves out the bobs' far sides, the picture must stay the desktop's: every
// method's bob, the blur's samples and the exact motion's see-through bob over them, seen from the
// front, from the side and from below. A far side culled wrongly (the near one) shows at once.
TEST_F(LabBobsGl, LeavingOutTheFarSidesKeepsThePicture)
{
    LabModel lab;
    for (const MethodInfo& m : allMethods())
        lab.setShown(m.method, true);
    lab.set(SettingId::blur, 1.0);
    lab.setPaused(true);
    LabBobs bobs(lab);
    // Steps a paused lab by hand, sampling the trail after each step, so the blur has samples to
    // draw.
    for (int i = 0; i < 40; ++i) {
        lab.stepOnce();
        bobs.sampleTrail();
    }
    const Vector3 eyes[] = {{0.0f, 5.0f, 22.0f}, {18.0f, 7.0f, 8.0f}, {3.0f, -6.0f, 16.0f}};
    for (const Vector3& eye : eyes) {
        bobs.cullFarSides = false;
        const std::vector<unsigned char> whole = drawnFrom(bobs, eye);
        bobs.cullFarSides = true;
        const std::vector<unsigned char> culled = drawnFrom(bobs, eye);
        // The clear colour as bytes: 0.2, 0.3 and 0.4 of 255 give 51, 76.5 rounded to 77, and 102;
        // alpha is not compared.
        const std::vector<unsigned char> background = {51, 77, 102};
        size_t drawn = 0, differing = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            drawn += whole[i] != background[0] || whole[i + 1] != background[1] ||
                     whole[i + 2] != background[2];
            differing += whole[i] != culled[i] || whole[i + 1] != culled[i + 1] ||
                         whole[i + 2] != culled[i + 2];
        }
        // More than 500 non-background pixels shows the bobs were in view, so no differing pixels
        // is not met by an empty picture.
        EXPECT_GT(drawn, 500u) << "from " << eye.x << ", " << eye.y << ", " << eye.z;
        EXPECT_EQ(differing, 0u) << "from " << eye.x << ", " << eye.y << ", " << eye.z;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
