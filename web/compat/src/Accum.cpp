// The accumulation buffer, which WebGL lacks: a half-float texture in a framebuffer of its own.
// Only the scissor box (or the viewport) takes part, so a blur confined to a small part of the
// window costs only that part.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

// From the half-float texture extension.
#ifndef GL_HALF_FLOAT_OES
#define GL_HALF_FLOAT_OES 0x8D61
#endif

// Framebuffer objects: WebGL has them, the desktop GL 1.x header does not declare them.
extern "C" {
void glGenFramebuffers(GLsizei n, GLuint* framebuffers);
void glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers);
void glBindFramebuffer(GLenum target, GLuint framebuffer);
void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                            GLint level);
GLenum glCheckFramebufferStatus(GLenum target);
}
#ifndef GL_FRAMEBUFFER
#define GL_FRAMEBUFFER 0x8D40
#define GL_COLOR_ATTACHMENT0 0x8CE0
#define GL_FRAMEBUFFER_COMPLETE 0x8CD5
#endif

namespace {

struct Region {
    GLint x, y, width, height;
};

GLuint framebuffer = 0;
GLuint accumTexture = 0;
GLuint copyTexture = 0;
GLint width = 0, height = 0;
GLfloat clearValue[4] = {0, 0, 0, 0};

GLuint makeTexture(GLenum format, GLenum type)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, type,
                 nullptr);
    return name;
}

// The buffers for a window of the viewport's size; made again when that changes.
void ensureBuffers()
{
    const GLint* viewport = webcompat::tracked().viewport;
    const GLint w = viewport[0] + viewport[2], h = viewport[1] + viewport[3];
    if (framebuffer && w == width && h == height)
        return;
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &accumTexture);
        glDeleteTextures(1, &copyTexture);
    }
    width = w;
    height = h;
    const GLuint bound = webcompat::tracked().texture;
    // The window has no alpha channel, and WebGL copies only into a texture without one.
    copyTexture = makeTexture(GL_RGB, GL_UNSIGNED_BYTE);
    accumTexture = makeTexture(GL_RGBA, GL_HALF_FLOAT_OES);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, accumTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Without half floats: eight bits a channel, coarser but still a blur.
        glDeleteTextures(1, &accumTexture);
        accumTexture = makeTexture(GL_RGBA, GL_UNSIGNED_BYTE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, accumTexture,
                               0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, bound);

}

Region region()
{
    if (!webcompat::enabled(GL_SCISSOR_TEST)) {
        const GLint* v = webcompat::tracked().viewport;
        return {v[0], v[1], v[2], v[3]};
    }
    const GLint* box = webcompat::tracked().scissor;
    return {box[0], box[1], box[2], box[3]};
}

const GLenum switchedOff[] = {GL_DEPTH_TEST,  GL_STENCIL_TEST, GL_LIGHTING,    GL_CULL_FACE,
                              GL_CLIP_PLANE0, GL_CLIP_PLANE1,  GL_CLIP_PLANE2, GL_CLIP_PLANE3,
                              GL_CLIP_PLANE4, GL_CLIP_PLANE5,  GL_FOG};

// What drawing a region changes, to be put back afterwards.
struct Saved {
    bool on[sizeof(switchedOff) / sizeof(switchedOff[0])];
    bool texturing, blending;
    webcompat::Tracked tracked;
    webcompat::Colour colour;

    Saved() : tracked(webcompat::tracked()), colour(webcompat::currentColour())
    {
        for (size_t i = 0; i < sizeof(switchedOff) / sizeof(switchedOff[0]); ++i)
            on[i] = webcompat::enabled(switchedOff[i]);
        texturing = webcompat::enabled(GL_TEXTURE_2D);
        blending = webcompat::enabled(GL_BLEND);
    }
    ~Saved()
    {
        for (size_t i = 0; i < sizeof(switchedOff) / sizeof(switchedOff[0]); ++i)
            if (on[i])
                webcompat_glEnable(switchedOff[i]);
        (texturing ? webcompat_glEnable : webcompat_glDisable)(GL_TEXTURE_2D);
        (blending ? webcompat_glEnable : webcompat_glDisable)(GL_BLEND);
        webcompat_glBlendFunc(tracked.blendSrc, tracked.blendDst);
        webcompat_glBindTexture(GL_TEXTURE_2D, tracked.texture);
        webcompat::setCurrentColour(colour);
    }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
};

// Draws `texture` over the region, scaled by `value`, into the bound framebuffer.
void drawRegion(GLuint texture, const Region& r, float value, bool add)
{
    for (GLenum cap : switchedOff)
        if (webcompat::enabled(cap))
            webcompat_glDisable(cap);
    webcompat_glEnable(GL_TEXTURE_2D);
    if (add) {
        webcompat_glEnable(GL_BLEND);
        webcompat_glBlendFunc(GL_ONE, GL_ONE);
    } else {
        webcompat_glDisable(GL_BLEND);
    }
    webcompat_glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float x0 = float(r.x), y0 = float(r.y);
    const float x1 = float(r.x + r.width), y1 = float(r.y + r.height);
    webcompat::drawWindowQuad(x0, y0, x1, y1, x0 / width, y0 / height, x1 / width, y1 / height,
                              {value, value, value, value});
}

}  // namespace

extern "C" {

void webcompat_glClearAccum(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    clearValue[0] = r;
    clearValue[1] = g;
    clearValue[2] = b;
    clearValue[3] = a;
}

void webcompat_glClear(GLbitfield mask)
{
    if (mask & GL_ACCUM_BUFFER_BIT) {
        ensureBuffers();
        const GLfloat* colour = webcompat::tracked().clearColour;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(clearValue[0], clearValue[1], clearValue[2], clearValue[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
    }
    mask &= ~static_cast<GLbitfield>(GL_ACCUM_BUFFER_BIT);
    if (mask)
        glClear(mask);
}

void webcompat_glAccum(GLenum op, GLfloat value)
{
    ensureBuffers();
    const Region r = region();
    if (r.width <= 0 || r.height <= 0)
        return;
    const Saved saved;
    switch (op) {
    case GL_ACCUM:
    case GL_LOAD:
        glBindTexture(GL_TEXTURE_2D, copyTexture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.x, r.y, r.width, r.height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        drawRegion(copyTexture, r, value, op == GL_ACCUM);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        break;
    case GL_RETURN:
        drawRegion(accumTexture, r, value, false);
        break;
    default:
        // GL_MULT and GL_ADD: the programs do not use them.
        break;
    }
}

}  // extern "C"
