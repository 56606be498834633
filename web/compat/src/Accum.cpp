// The accumulation buffer, which WebGL lacks: a half-float texture in a framebuffer of its own.
// Only the scissor box (or the viewport) takes part, so a blur confined to a small part of the
// window costs only that part. Each GL_ACCUM or GL_LOAD copies the window's region into a texture
// of its own and is kept; the kept copies are added into the framebuffer together when the
// buffer is read (GL_RETURN): the browser finishes what is queued each time drawing moves to
// another framebuffer, and the usual blur of five samples would move there and back five times.
// The usual blur (a clear, a few samples, a read, all of one region) never visits it at all: the
// read draws the clear value and the kept copies' weighted sum straight into the window, and the
// next clear of the region makes what was kept moot.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"
#include "web/compat/src/WeightedSum.h"

#include <vector>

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
void glBlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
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
GLint width = 0, height = 0;
GLfloat clearValue[4] = {0, 0, 0, 0};

// A copy of the window's region waiting to be added into the buffer (or to replace it).
struct Kept {
    size_t copy;  // index into copies
    Region region;
    float value;
    bool load;
};
std::vector<GLuint> copies;  // textures for the kept copies, reused from one reading to the next
std::vector<Kept> kept;
// A clear of the buffer not yet done, and the part of it that it clears.
bool clearDue = false;
Region clearRegion{0, 0, 0, 0};
// Kept copies beyond this are added in before another is taken.
constexpr size_t maxKept = 16;
// The window's own format, which copies take: WebGL copies only into a texture with no channel
// the window lacks, and into one without a channel the window has only by converting every pixel,
// several times slower than a straight copy.
GLenum copyFormat = GL_RGB;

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
        glDeleteTextures(static_cast<GLsizei>(copies.size()), copies.data());
        copies.clear();
        // what was kept belongs to the window of the old size
        kept.clear();
        clearDue = false;
    }
    width = w;
    height = h;
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    copyFormat = alphaBits > 0 ? GL_RGBA : GL_RGB;
    const GLuint bound = webcompat::tracked().texture;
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

bool contains(const Region& outer, const Region& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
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

// Switches off what a copy drawn over a region must not go through (Saved puts it back).
void switchOffTests()
{
    for (GLenum cap : switchedOff)
        if (webcompat::enabled(cap))
            webcompat_glDisable(cap);
}

// Draws `texture` over the region, scaled by `value`, into the bound framebuffer, blending as the
// caller has set it.
void drawRegion(GLuint texture, const Region& r, float value)
{
    switchOffTests();
    webcompat_glEnable(GL_TEXTURE_2D);
    webcompat_glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float x0 = float(r.x), y0 = float(r.y);
    const float x1 = float(r.x + r.width), y1 = float(r.y + r.height);
    webcompat::drawWindowQuad(x0, y0, x1, y1, x0 / width, y0 / height, x1 / width, y1 / height,
                              {value, value, value, value});
}

// Adds (or loads) a kept copy into the bound framebuffer: its colours, and as its alpha the value
// alone, as a window without alpha gives it. The window's alpha shows nowhere on the desktop, but
// the page would show the canvas through by what alpha it ends with.
void addCopy(const Kept& k)
{
    webcompat_glEnable(GL_BLEND);
    // the colours added (or loaded), the alpha kept (or cleared) ...
    glBlendFuncSeparate(GL_ONE, k.load ? GL_ZERO : GL_ONE, GL_ZERO, k.load ? GL_ZERO : GL_ONE);
    drawRegion(copies[k.copy], k.region, k.value);
    // ... then the value added to the alpha
    glBlendFunc(GL_ONE, GL_ONE);
    webcompat_glDisable(GL_TEXTURE_2D);
    const float x0 = float(k.region.x), y0 = float(k.region.y);
    const float x1 = float(k.region.x + k.region.width), y1 = float(k.region.y + k.region.height);
    webcompat::drawWindowQuad(x0, y0, x1, y1, 0, 0, 0, 0, {0, 0, 0, k.value});
}

// A texture for the next kept copy, of the window's size and format.
size_t nextCopy()
{
    if (kept.size() < copies.size())
        return kept.size();
    const GLuint bound = webcompat::tracked().texture;
    copies.push_back(makeTexture(copyFormat, GL_UNSIGNED_BYTE));
    glBindTexture(GL_TEXTURE_2D, bound);
    return copies.size() - 1;
}

// Does the clear that is due and adds the kept copies into the buffer, in one visit to its
// framebuffer.
void addKept()
{
    if (!clearDue && kept.empty())
        return;
    const bool scissored = webcompat::enabled(GL_SCISSOR_TEST);
    const GLint* box = webcompat::tracked().scissor;
    const GLint scissorBefore[4] = {box[0], box[1], box[2], box[3]};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (clearDue) {
        const GLfloat* colour = webcompat::tracked().clearColour;
        glEnable(GL_SCISSOR_TEST);
        glScissor(clearRegion.x, clearRegion.y, clearRegion.width, clearRegion.height);
        glClearColor(clearValue[0], clearValue[1], clearValue[2], clearValue[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        clearDue = false;
    }
    if (!kept.empty()) {
        // each copy covers its own region exactly
        glDisable(GL_SCISSOR_TEST);
        const Saved saved;
        for (const Kept& k : kept)
            addCopy(k);
        kept.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glScissor(scissorBefore[0], scissorBefore[1], scissorBefore[2], scissorBefore[3]);
    (scissored ? glEnable : glDisable)(GL_SCISSOR_TEST);
}

// Whether a clear of `cleared` leaves nothing of what is kept or due: then it need not be done.
bool clearCoversPending(const Region& cleared)
{
    if (clearDue && !contains(cleared, clearRegion))
        return false;
    for (const Kept& k : kept)
        if (!contains(cleared, k.region))
            return false;
    return true;
}

// GL_RETURN without a visit to the buffer's framebuffer, when the buffer's content over `r` is
// still the clear value (or the last load) and the kept copies after it, few enough for one
// pass, each holding the whole of `r`. False, with nothing drawn, otherwise.
bool returnDirectly(const Region& r, float value)
{
    size_t first = 0;
    bool loaded = false;
    for (size_t i = kept.size(); i-- > 0;)
        if (kept[i].load) {
            first = i;
            loaded = true;
            break;
        }
    if (!loaded && !(clearDue && contains(clearRegion, r)))
        return false;
    if (kept.size() - first > static_cast<size_t>(webcompat::maxWeightedTerms))
        return false;
    GLuint textures[webcompat::maxWeightedTerms];
    float weights[webcompat::maxWeightedTerms];
    // The alpha as from a window without alpha: each copy's value, and the clear's alpha.
    float base[4] = {0, 0, 0, 0};
    if (!loaded)
        for (int c = 0; c < 4; ++c)
            base[c] = clearValue[c] * value;
    int n = 0;
    for (size_t i = first; i < kept.size(); ++i) {
        if (!contains(kept[i].region, r))
            return false;
        textures[n] = copies[kept[i].copy];
        weights[n] = kept[i].value * value;
        base[3] += kept[i].value * value;
        ++n;
    }
    const Saved saved;
    switchOffTests();
    webcompat_glDisable(GL_BLEND);
    const GLint box[4] = {r.x, r.y, r.width, r.height};
    return webcompat::drawWeightedSum(textures, weights, n, base, box,
                                      webcompat::tracked().viewport, width, height);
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
        // What is still kept lies in the buffer first, unless the clear covers all of it; the
        // clear itself is done when the buffer is next visited.
        const Region cleared = region();
        if (clearCoversPending(cleared))
            kept.clear();
        else
            addKept();
        clearDue = true;
        clearRegion = cleared;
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
    switch (op) {
    case GL_ACCUM:
    case GL_LOAD: {
        if (kept.size() == maxKept)
            addKept();
        const size_t copy = nextCopy();
        const GLuint bound = webcompat::tracked().texture;
        glBindTexture(GL_TEXTURE_2D, copies[copy]);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.x, r.y, r.width, r.height);
        glBindTexture(GL_TEXTURE_2D, bound);
        kept.push_back({copy, r, value, op == GL_LOAD});
        break;
    }
    case GL_RETURN: {
        if (returnDirectly(r, value))
            break;
        addKept();
        const Saved saved;
        webcompat_glDisable(GL_BLEND);
        drawRegion(accumTexture, r, value);
        break;
    }
    default:
        // GL_MULT and GL_ADD: the programs do not use them.
        break;
    }
}

}  // extern "C"
