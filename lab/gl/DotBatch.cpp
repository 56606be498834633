#include "lab/gl/DotBatch.h"

#include "lab/gl/PixelTexture.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <cmath>

namespace {

// m times (x, y, z, 1), column-major as GL keeps its matrices.
void transform(const float m[16], float x, float y, float z, float out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

}  // namespace

void DotBatch::begin(float left, float top, float right, float bottom, int size)
{
    pointSize = size;
    keepLeft = std::min(left, right);
    keepRight = std::max(left, right);
    keepTop = std::min(top, bottom);
    keepBottom = std::max(top, bottom);
    byGl = glIsEnabled(GL_POINT_SMOOTH) == GL_TRUE;
    if (byGl) {
        glPointSize(static_cast<float>(pointSize));
        glBegin(GL_POINTS);
        return;
    }
    // through the double query, which the browser build's layer answers for; GL keeps floats
    GLdouble m[16], p[16], v[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetDoublev(GL_VIEWPORT, v);
    for (int i = 0; i < 16; ++i) {
        modelview[i] = static_cast<float>(m[i]);
        projection[i] = static_cast<float>(p[i]);
    }
    for (int i = 0; i < 4; ++i)
        viewport[i] = static_cast<GLint>(v[i]);
    for (int i = 0; i < 6; ++i)
        planeOn[i] = glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(i)) == GL_TRUE;
    // Only pixels the scissor lets through can show.
    GLint box[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    if (glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE) {
        GLint scissor[4];
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        const GLint x0 = std::max(box[0], scissor[0]), y0 = std::max(box[1], scissor[1]);
        const GLint x1 = std::min(box[0] + box[2], scissor[0] + scissor[2]);
        const GLint y1 = std::min(box[1] + box[3], scissor[1] + scissor[3]);
        box[0] = x0;
        box[1] = y0;
        box[2] = std::max(x1 - x0, 0);
        box[3] = std::max(y1 - y0, 0);
    }
    layer.clear(box[0], box[1], box[2], box[3], pointSize);
}

void DotBatch::add(float x, float y, const float rgba[4])
{
    if (byGl) {
        glColor4fv(rgba);
        glVertex2f(x, y);
        return;
    }
    // a point whose centre a clip plane or the view volume cuts away is not drawn at all
    if (!(x >= keepLeft && x <= keepRight && y >= keepTop && y <= keepBottom))
        return;
    float eye[4], clip[4];
    transform(modelview, x, y, 0.0f, eye);
    transform(projection, eye[0], eye[1], eye[2], clip);
    const float w = clip[3];
    if (!(w > 0.0f) || clip[0] < -w || clip[0] > w || clip[1] < -w || clip[1] > w || clip[2] < -w ||
        clip[2] > w)
        return;
    const float wx = (clip[0] / w + 1.0f) * 0.5f * static_cast<float>(viewport[2]) +
                     static_cast<float>(viewport[0]);
    const float wy = (clip[1] / w + 1.0f) * 0.5f * static_cast<float>(viewport[3]) +
                     static_cast<float>(viewport[1]);
    // GL turns the colour into the framebuffer's bytes before it blends
    auto unit = [](float v) {
        return static_cast<float>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) / 255.0f;
    };
    layer.add(wx, wy, unit(rgba[0]), unit(rgba[1]), unit(rgba[2]), unit(rgba[3]));
}

void DotBatch::end()
{
    if (byGl) {
        glEnd();
        glPointSize(1.0f);
        return;
    }
    const DotLayer::Picture picture = layer.picture();
    if (picture.width == 0)
        return;
    if (texture == 0 || textureWindow != glutGetWindow()) {
        glGenTextures(1, &texture);
        textureWindow = glutGetWindow();
    }

    // state this draw changes, put back after it
    GLint blendSource = GL_SRC_ALPHA, blendDestination = GL_ONE_MINUS_SRC_ALPHA;
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestination);
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    const bool texturing = glIsEnabled(GL_TEXTURE_2D) == GL_TRUE;
    // the browser build's layer answers for the colour through the double query
    GLdouble colour[4];
    glGetDoublev(GL_CURRENT_COLOR, colour);

    uploadPixelTexture(texture, GL_RGBA, picture.width, picture.height, GL_RGBA, picture.rgba.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // the points were cut by their centres already; their pixels may reach past a plane
    for (int i = 0; i < 6; ++i)
        if (planeOn[i])
            glDisable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));

    // texel for pixel, in window coordinates
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const auto x0 = static_cast<float>(picture.left), y0 = static_cast<float>(picture.bottom);
    const auto x1 = static_cast<float>(picture.left + picture.width);
    const auto y1 = static_cast<float>(picture.bottom + picture.height);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawTexturedRect(x0, y0, x1, y1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    for (int i = 0; i < 6; ++i)
        if (planeOn[i])
            glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(i));
    glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendDestination));
    if (!blending)
        glDisable(GL_BLEND);
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4d(colour[0], colour[1], colour[2], colour[3]);
}
