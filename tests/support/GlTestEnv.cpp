/*
 * Opens the single hidden GLUT window through a gtest global environment that is registered while
 * statics are initialised, so it exists before any test runs. The free functions then work on that
 * window's back buffer: resetState returns the GL state to a known baseline, pixelsFromTop sets up
 * top-left pixel coordinates, pixel and pixelFromTop read single pixels back, and feedbackPolygons
 * records what a draw call emits in feedback mode. SetUp ends with a resetState, so even the first
 * test starts from the baseline.
 */
#include "tests/support/GlTestEnv.h"

#include "engine/RenderWindow.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace gltest {
namespace {

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // glutInit may rewrite argc and argv, so they must be writable locals rather than string
        // literals; argv ends with the usual null entry.
        int argc = 1;
        char name[] = "gltest";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        // The engine's buffers, without multisampling, so that drawn pixels are exact.
        glutInitDisplayMode(windowBuffers);
        // The window is square and uses the same side that resetState's viewport and pixelFromTop
        // use.
        glutInitWindowSize(requestedWindowSize(), requestedWindowSize());
        glutCreateWindow("gltest");
        glutHideWindow();
        // freeglut expects a display callback for each window. An empty one is enough because
        // tests draw and read back themselves.
        glutDisplayFunc([] {});
        // Let GLUT process the hide before the first test draws.
        glutMainLoopEvent();
        resetState();
    }
};

// Keeping the return value in a namespace-scope variable makes the registration run during static
// initialisation. gtest takes ownership of the Environment.
const auto* registered = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

// Weak, so a strong definition anywhere in the test binary replaces this one at link time.
__attribute__((weak)) int requestedWindowSize()
{
    return windowSize;
}

void pixelsFromTop(int side)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom side flip y, so (0, 0) is the top-left pixel.
    glOrtho(0, side, side, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void resetState()
{
    const int side = requestedWindowSize();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, side, side);
    glScissor(0, 0, side, side);
    for (GLenum cap : {GL_LIGHTING, GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST,
                       GL_CULL_FACE, GL_SCISSOR_TEST, GL_COLOR_MATERIAL, GL_NORMALIZE,
                       GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_CLIP_PLANE0, GL_CLIP_PLANE1,
                       GL_CLIP_PLANE2, GL_CLIP_PLANE3, GL_CLIP_PLANE4, GL_CLIP_PLANE5, GL_LIGHT0,
                       GL_LIGHT1})
        glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // ~0u enables writing to every stencil bit.
    glStencilMask(~0u);
    glDepthFunc(GL_LESS);
    // GL_ONE, GL_ZERO makes blending, if a test enables it, simply replace the destination with
    // the source.
    glBlendFunc(GL_ONE, GL_ZERO);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glLineWidth(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClearAccum(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
            GL_ACCUM_BUFFER_BIT);
    // An error flag left by an earlier test would be reported by the next one that checks.
    while (glGetError() != GL_NO_ERROR) {
    }
}

Rgba pixel(int x, int y)
{
    Rgba rgba{};
    // Alignment 1 makes the single RGBA pixel land in the four bytes of the array without padding
    // assumptions.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

Rgba pixelFromTop(int x, int y)
{
    // With a 64-pixel window, y = 0 from the top is row 63 from the bottom.
    return pixel(x, requestedWindowSize() - 1 - y);
}

std::vector<std::vector<FeedbackVertex>> feedbackPolygons(void (*draw)())
{
    // Room for 1<<20 floats. If draw emits more, glRenderMode returns a negative count, and the
    // loop below then reads nothing.
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    std::vector<std::vector<FeedbackVertex>> polygons;
    // GL_3D_COLOR_TEXTURE gives 11 floats per vertex: x, y, z, four colour values and four texture
    // coordinates, in that order.
    auto readVertex = [&](GLint& i) {
        FeedbackVertex v{};
        v.x = buffer[i++];
        v.y = buffer[i++];
        v.z = buffer[i++];
        for (float& c : v.colour)
            c = buffer[i++];
        for (float& t : v.tex)
            t = buffer[i++];
        return v;
    };
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        std::vector<FeedbackVertex> vertices;
        GLint count = 0;
        switch (token) {
        // Only a polygon carries its vertex count, as the float right after its token.
        case GL_POLYGON_TOKEN: count = static_cast<GLint>(buffer[i++]); break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: count = 2; break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: count = 1; break;
        // A pass-through token is followed by one value and yields no entry.
        case GL_PASS_THROUGH_TOKEN: ++i; continue;
        // An unknown token leaves the buffer layout unknown, so parsing stops and the test is
        // marked failed.
        default: ADD_FAILURE() << "unexpected feedback token " << token; return polygons;
        }
        for (GLint k = 0; k < count; ++k)
            vertices.push_back(readVertex(i));
        // Lines and points also become entries here, with two vertices and one vertex.
        polygons.push_back(vertices);
    }
    return polygons;
}

}  // namespace gltest
