// Textures, pixel reads and the odds and ends where the emulation refuses what the desktop
// accepts: alpha-only textures, GL_CLAMP, mipmaps built by GLU, reads of RGB or one channel,
// buffer selection, hints, double queries and gluLookAt.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <vector>

// WebGL's mipmap generation; the desktop GL 1.x header does not declare it.
extern "C" void glGenerateMipmap(GLenum target);

namespace {

// WebGL wants the internal format to be the format itself.
GLenum baseFormat(GLint internalFormat, GLenum format)
{
    switch (internalFormat) {
    case 1: case GL_LUMINANCE: return GL_LUMINANCE;
    case 2: case GL_LUMINANCE_ALPHA: return GL_LUMINANCE_ALPHA;
    case 3: case GL_RGB: case GL_RGB8: return GL_RGB;
    case 4: case GL_RGBA: case GL_RGBA8: return GL_RGBA;
    case GL_ALPHA: case GL_ALPHA8: return GL_ALPHA;
    default: return format;
    }
}

bool powerOfTwo(GLsizei n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

extern "C" {

void webcompat_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                            GLsizei height, GLint border, GLenum format, GLenum type,
                            const void* pixels)
{
    const GLenum base = baseFormat(internalFormat, format);
    if (base == GL_ALPHA && format == GL_ALPHA && type == GL_UNSIGNED_BYTE) {
        // The emulation draws alpha-only textures black under MODULATE: white with that alpha
        // is the same texture to the desktop.
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        const size_t rowBytes = (static_cast<size_t>(width) + alignment - 1) / alignment * alignment;
        std::vector<unsigned char> la(static_cast<size_t>(width) * height * 2);
        for (GLsizei y = 0; y < height; ++y)
            for (GLsizei x = 0; x < width; ++x) {
                const size_t at = static_cast<size_t>(y) * width + x;
                la[2 * at] = 255;
                la[2 * at + 1] =
                    pixels ? static_cast<const unsigned char*>(pixels)[y * rowBytes + x] : 0;
            }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(target, level, GL_LUMINANCE_ALPHA, width, height, border, GL_LUMINANCE_ALPHA,
                     type, la.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        return;
    }
    glTexImage2D(target, level, static_cast<GLint>(base), width, height, border, format, type,
                 pixels);
}

void webcompat_glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    if (param == GL_CLAMP)
        param = GL_CLAMP_TO_EDGE;
    glTexParameteri(target, pname, param);
}

GLint webcompat_gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width,
                                  GLsizei height, GLenum format, GLenum type, const void* data)
{
    webcompat_glTexImage2D(target, 0, internalFormat, width, height, 0, format, type, data);
    if (powerOfTwo(width) && powerOfTwo(height)) {
        glGenerateMipmap(target);
    } else {
        // WebGL keeps mipmaps to sizes that are powers of two; one level, filtered.
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return 0;
}

void webcompat_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                            GLenum type, void* pixels)
{
    if (type != GL_UNSIGNED_BYTE || format == GL_RGBA) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    // WebGL reads RGBA only: read that and keep the channels asked for.
    int channels = 0, first = 0;
    switch (format) {
    case GL_RGB: channels = 3; break;
    case GL_RED: channels = 1; break;
    case GL_GREEN: channels = 1; first = 1; break;
    case GL_BLUE: channels = 1; first = 2; break;
    case GL_ALPHA: channels = 1; first = 3; break;
    case GL_LUMINANCE: channels = 1; break;
    default: return;
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const size_t rowBytes = (static_cast<size_t>(width) * channels + packAlignment - 1) /
                            packAlignment * packAlignment;
    auto* out = static_cast<unsigned char*>(pixels);
    for (GLsizei row = 0; row < height; ++row)
        for (GLsizei col = 0; col < width; ++col)
            for (int c = 0; c < channels; ++c)
                out[row * rowBytes + static_cast<size_t>(col) * channels + c] =
                    rgba[(static_cast<size_t>(row) * width + col) * 4 + first + c];
}

// One colour buffer to draw into and read from: the choice has nothing to do.
void webcompat_glDrawBuffer(GLenum) {}
void webcompat_glReadBuffer(GLenum) {}

void webcompat_glHint(GLenum target, GLenum mode)
{
    if (target == GL_GENERATE_MIPMAP_HINT)
        glHint(target, mode);
}

void webcompat_glGetDoublev(GLenum pname, GLdouble* params)
{
    int count = 1;
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX: count = 16; break;
    case GL_VIEWPORT:
    case GL_COLOR_CLEAR_VALUE:
    case GL_CURRENT_COLOR: count = 4; break;
    default: break;
    }
    if (pname == GL_VIEWPORT) {
        const GLint* v = webcompat::tracked().viewport;
        for (int i = 0; i < 4; ++i)
            params[i] = v[i];
        return;
    }
    if (pname == GL_CURRENT_COLOR) {
        const webcompat::Colour& c = webcompat::currentColour();
        params[0] = c.r;
        params[1] = c.g;
        params[2] = c.b;
        params[3] = c.a;
        return;
    }
    GLfloat values[16] = {};
    webcompat_glGetFloatv(pname, values);
    for (int i = 0; i < count; ++i)
        params[i] = values[i];
}

// This layer's GLU: the 1.3 interface as far as the programs use it, and no extensions.
const GLubyte* webcompat_gluGetString(GLenum name)
{
    const char* text = name == GLU_VERSION ? "1.3" : "";
    return reinterpret_cast<const GLubyte*>(text);
}

void webcompat_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                         GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                         GLdouble upZ)
{
    double f[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (fl == 0)
        return;
    for (double& c : f)
        c /= fl;
    double s[3] = {f[1] * upZ - f[2] * upY, f[2] * upX - f[0] * upZ, f[0] * upY - f[1] * upX};
    const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    if (sl == 0)
        return;
    for (double& c : s)
        c /= sl;
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                         s[0] * f[1] - s[1] * f[0]};
    const GLfloat m[16] = {float(s[0]), float(u[0]), float(-f[0]), 0,
                           float(s[1]), float(u[1]), float(-f[1]), 0,
                           float(s[2]), float(u[2]), float(-f[2]), 0,
                           0,           0,           0,            1};
    webcompat_glMultMatrixf(m);
    webcompat_glTranslatef(float(-eyeX), float(-eyeY), float(-eyeZ));
}

}  // extern "C"
