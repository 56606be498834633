// Queries of state the layer follows itself. Asking WebGL makes the page wait until the browser's
// graphics process has caught up with everything sent before, once for every query: the scissor
// box, the viewport and the clear colour, which the programs read back every frame, are answered
// from what the programs last set.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

extern "C" {

void webcompat_glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (webcompat::recordIntoList([=] { webcompat_glScissor(x, y, width, height); }))
        return;
    webcompat::keepFour<GLint>(webcompat::tracked().scissor, x, y, width, height);
    glScissor(x, y, width, height);
}

void webcompat_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (webcompat::recordIntoList([=] { webcompat_glClearColor(r, g, b, a); }))
        return;
    webcompat::keepFour(webcompat::tracked().clearColour, r, g, b, a);
    glClearColor(r, g, b, a);
}

void webcompat_glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    if (webcompat::recordIntoList([=] { webcompat_glColorMask(r, g, b, a); }))
        return;
    webcompat::keepFour(webcompat::tracked().colourMask, r, g, b, a);
    glColorMask(r, g, b, a);
}

void webcompat_glGetIntegerv(GLenum pname, GLint* params)
{
    const webcompat::Tracked& t = webcompat::tracked();
    const GLint* known = pname == GL_VIEWPORT ? t.viewport
                         : pname == GL_SCISSOR_BOX ? t.scissor
                                                   : nullptr;
    if (!known) {
        glGetIntegerv(pname, params);
        return;
    }
    for (int i = 0; i < 4; ++i)
        params[i] = known[i];
}

void webcompat_glGetFloatv(GLenum pname, GLfloat* params)
{
    if (pname == GL_COLOR_CLEAR_VALUE) {
        for (int i = 0; i < 4; ++i)
            params[i] = webcompat::tracked().clearColour[i];
        return;
    }
    if (pname == GL_VIEWPORT || pname == GL_SCISSOR_BOX) {
        GLint box[4];
        webcompat_glGetIntegerv(pname, box);
        for (int i = 0; i < 4; ++i)
            params[i] = static_cast<GLfloat>(box[i]);
        return;
    }
    glGetFloatv(pname, params);
}

}  // extern "C"
