#include "objects/Universe.h"

#include "engine/shared/DataFiles.h"
#include "objects/SkyWindow.h"
#include "objects/SurfaceState.h"

#include <algorithm>

double domeAngle = 0.0;

Universe::Universe()
{
    // Filled, smooth, facing inwards, with texture coordinates.
    quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluQuadricTexture(quadric, GL_TRUE);
    texture.load(datafiles::dataFile("dat/dome.bmp").c_str());
}

namespace {

// Confines drawing to the part of the window the sky can show through, if that is known, for the
// life of the object; the scissor is put back afterwards.
class ScissorToSky {
public:
    explicit ScissorToSky(bool wanted)
    {
        if (!wanted)
            return;
        GLdouble model[16], projection[16];
        GLint viewport[4], box[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (!skywindow::box(model, projection, viewport, box))
            return;
        active = true;
        wasOn = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, before);
        if (wasOn) {
            // within the box already in force
            const GLint x0 = std::max(box[0], before[0]), y0 = std::max(box[1], before[1]);
            const GLint x1 = std::min(box[0] + box[2], before[0] + before[2]);
            const GLint y1 = std::min(box[1] + box[3], before[1] + before[3]);
            box[0] = x0;
            box[1] = y0;
            box[2] = std::max(0, x1 - x0);
            box[3] = std::max(0, y1 - y0);
        }
        glScissor(box[0], box[1], box[2], box[3]);
        glEnable(GL_SCISSOR_TEST);
    }
    ~ScissorToSky()
    {
        if (!active)
            return;
        glScissor(before[0], before[1], before[2], before[3]);
        if (!wasOn)
            glDisable(GL_SCISSOR_TEST);
    }
    ScissorToSky(const ScissorToSky&) = delete;
    ScissorToSky& operator=(const ScissorToSky&) = delete;

private:
    bool active = false;
    GLboolean wasOn = GL_FALSE;
    GLint before[4] = {0, 0, 0, 0};
};

}  // namespace

void Universe::draw()
{
    beginLitTexture(texture);
    const ScissorToSky sky(onlyThroughOpenings);

    glPushMatrix();
        // The sphere's axis upright, turned about it by the dome's angle.
        glRotatef(90, 1, 0, 0);
        glRotatef(static_cast<float>(domeAngle), 0, 0, 1);
        // Behind everything: the dome writes no depth.
        glDepthMask(GL_FALSE);
        gluSphere(quadric, 400, 30, 30);
        glDepthMask(GL_TRUE);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glEnable(GL_COLOR_MATERIAL);
    glPopMatrix();

    domeAngle -= 0.1;
}

void Universe::update() {}
