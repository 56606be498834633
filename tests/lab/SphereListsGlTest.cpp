/*
 * Draws six lit spheres first with GLUT's own sphere calls, then through SphereLists, and requires
 * the two back buffers to match in red, green and blue. drawSpheres resets state and sets the same
 * projection, light and placements each time, so only the drawing function passed in differs. The
 * list pass runs twice, covering both the first draw of each size and its reuse.
 */
#include "lab/gl/SphereLists.h"
#include "tests/support/GlTestEnv.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<unsigned char> backBuffer(int side)
{
    // Four bytes per pixel, rows bottom-up as glReadPixels gives them.
    std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4);
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Lit, coloured spheres of the sizes the lab uses, solid and wire, some drawn twice so that the
// second comes from the list: exactly the pixels GLUT's own calls give.
void drawSpheres(void (*sphere)(double radius, int slices, int stacks, bool wire))
{
    gltest::resetState();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1.0, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    const float where[4] = {2.0f, 3.0f, 4.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, where);
    struct Placed {
        float x, y;
        double radius;
        int slices, stacks;
        bool wire;
    };
    const Placed placed[] = {{-1.5f, 1.0f, 0.5, 20, 20, false}, {0.0f, 1.0f, 0.4, 10, 10, false},
                             {1.5f, 1.0f, 0.5, 10, 10, false},  {-1.5f, -1.0f, 0.575, 12, 8, true},
                             {0.1f, -0.9f, 0.5, 20, 20, false},  {1.4f, -1.1f, 0.4, 10, 10, false}};
    for (const Placed& p : placed) {
        // Each sphere gets a colour from its position, so a swapped placement also shows as a
        // difference.
        glColor3f(0.2f + 0.1f * p.x, 0.5f, 0.6f - 0.1f * p.y);
        glPushMatrix();
            glTranslatef(p.x, p.y, 0.0f);
            sphere(p.radius, p.slices, p.stacks, p.wire);
        glPopMatrix();
    }
}

// A lambda with no captures converts to the plain function pointer drawSpheres takes, so it
// reaches the lists through this pointer.
SphereLists* lists = nullptr;

TEST(SphereListsGl, DrawExactlyWhatGlutDraws)
{
    const int side = gltest::requestedWindowSize();
    drawSpheres([](double radius, int slices, int stacks, bool wire) {
        if (wire)
            glutWireSphere(radius, slices, stacks);
        else
            glutSolidSphere(radius, slices, stacks);
    });
    const std::vector<unsigned char> glut = backBuffer(side);

    SphereLists sphereLists;
    lists = &sphereLists;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "lists made" : "lists reused");
        drawSpheres([](double radius, int slices, int stacks, bool wire) {
            lists->draw(radius, slices, stacks, wire);
        });
        const std::vector<unsigned char> listed = backBuffer(side);
        int lit = 0, differ = 0;
        // Steps one pixel at a time; alpha is skipped and only colour channels are compared.
        for (size_t i = 0; i < glut.size(); i += 4) {
            lit += glut[i] + glut[i + 1] + glut[i + 2] > 0 ? 1 : 0;
            differ += glut[i] != listed[i] || glut[i + 1] != listed[i + 1] || glut[i + 2] != listed[i + 2];
        }
        // Two blank pictures would also match, so enough lit pixels must show.
        EXPECT_GT(lit, 5000) << "the spheres show";
        EXPECT_EQ(differ, 0);
    }
    // Cleared before sphereLists goes out of scope, so no dangling pointer remains.
    lists = nullptr;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
