// glPushAttrib / glPopAttrib, which the emulation lacks: every group is saved whatever the mask,
// as far as the state the programs change between the two calls goes.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

#include <vector>

namespace {

// The capabilities whose on/off state a push records and a pop restores. Saved::on holds one flag
// for each entry at the same index, so the order here ties both sides together.
const GLenum capabilities[] = {
    GL_COLOR_MATERIAL, GL_LINE_SMOOTH, GL_LIGHTING,     GL_TEXTURE_2D, GL_DEPTH_TEST,
    GL_BLEND,          GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_CULL_FACE,  GL_POLYGON_OFFSET_FILL,
    GL_FOG,            GL_CLIP_PLANE0,  GL_CLIP_PLANE1,  GL_CLIP_PLANE2, GL_CLIP_PLANE3,
};

// One pushed snapshot. Colour, viewport, scissor, clear colour, colour mask, blend factors and
// texture come from what the layer follows; depth and stencil settings are read from GL.
struct Saved {
    std::vector<bool> on;
    webcompat::Colour colour;
    GLint viewport[4];
    GLint scissor[4];
    GLint blendSrc, blendDst, depthFunc;
    GLboolean depthMask, colourMask[4];
    GLint stencilFunc, stencilRef, stencilMask, stencilFail, stencilPassDepthFail, stencilPass;
    GLint stencilWriteMask;
    GLfloat clearColour[4];
    GLint texture;
};

// Pushed snapshots, newest last: one entry for each push not yet popped, with no limit.
std::vector<Saved> stack;

}  // namespace

extern "C" {

// The mask is ignored; every push records the same full set.
void webcompat_glPushAttrib(GLbitfield)
{
    Saved s{};
    for (GLenum cap : capabilities)
        s.on.push_back(webcompat::enabled(cap));
    s.colour = webcompat::currentColour();
    const webcompat::Tracked& t = webcompat::tracked();
    for (int i = 0; i < 4; ++i)
        s.viewport[i] = t.viewport[i];
    for (int i = 0; i < 4; ++i) {
        s.scissor[i] = t.scissor[i];
        s.clearColour[i] = t.clearColour[i];
    }
    s.blendSrc = static_cast<GLint>(t.blendSrc);
    s.blendDst = static_cast<GLint>(t.blendDst);
    // Depth and stencil state is not in Tracked, so it is queried here.
    glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    for (int i = 0; i < 4; ++i)
        s.colourMask[i] = t.colourMask[i];
    glGetIntegerv(GL_STENCIL_FUNC, &s.stencilFunc);
    glGetIntegerv(GL_STENCIL_REF, &s.stencilRef);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.stencilMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &s.stencilWriteMask);
    glGetIntegerv(GL_STENCIL_FAIL, &s.stencilFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.stencilPassDepthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.stencilPass);
    s.texture = static_cast<GLint>(t.texture);
    stack.push_back(s);
}

// A pop with nothing pushed does nothing.
void webcompat_glPopAttrib(void)
{
    if (stack.empty())
        return;
    // Copied out before pop_back destroys the stored element.
    const Saved s = stack.back();
    stack.pop_back();
    // on was filled in capabilities order. Each capability is set either way, so one switched on
    // after the push is switched off again.
    for (size_t i = 0; i < s.on.size(); ++i) {
        if (s.on[i])
            webcompat_glEnable(capabilities[i]);
        else
            webcompat_glDisable(capabilities[i]);
    }
    webcompat::setCurrentColour(s.colour);
    // Followed state is put back through the layer's own setters; depth and stencil go straight to
    // GL, where push read them.
    webcompat_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    webcompat_glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    webcompat_glBlendFunc(static_cast<GLenum>(s.blendSrc), static_cast<GLenum>(s.blendDst));
    glDepthFunc(static_cast<GLenum>(s.depthFunc));
    glDepthMask(s.depthMask);
    webcompat_glColorMask(s.colourMask[0], s.colourMask[1], s.colourMask[2], s.colourMask[3]);
    glStencilFunc(static_cast<GLenum>(s.stencilFunc), s.stencilRef,
                  static_cast<GLuint>(s.stencilMask));
    glStencilMask(static_cast<GLuint>(s.stencilWriteMask));
    glStencilOp(static_cast<GLenum>(s.stencilFail), static_cast<GLenum>(s.stencilPassDepthFail),
                static_cast<GLenum>(s.stencilPass));
    webcompat_glClearColor(s.clearColour[0], s.clearColour[1], s.clearColour[2], s.clearColour[3]);
    webcompat_glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
}

}  // extern "C"
