#pragma once
// Internal to the compatibility layer: the state it keeps beside the toolchain's GL emulation.
#include <GL/gl.h>

#include <functional>

namespace webcompat {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

// One vertex as the layer hands it to the emulation: every attribute, every time, because the
// emulation does not carry a normal or texture coordinate from one vertex to the next.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float s, t;
    float r, g, b, a;
};

// The current colour, as glColor last set it.
const Colour& currentColour();
void setCurrentColour(const Colour& c);

// Whether a capability is on, for the ones the layer follows itself (the emulation forgets some).
bool enabled(GLenum cap);

// Between glBegin and glEnd: the last vertex given once more, as it was.
void repeatLastVertex();

// Draws `count` vertices as `mode` the way the desktop would, with the current state.
void drawVertices(GLenum mode, const Vertex* vertices, int count);

// A display list's compilation begins or ends: the current colour a list sets while it is compiled
// colours its later vertices, and is put back afterwards.
void listCompilationStarted();
void listCompilationEnded();

// While a display list is being compiled, `op` is kept in it and true returned; otherwise false.
bool recordIntoList(std::function<void()> op);

// State the layer follows so as not to ask WebGL for it (every query stalls the pipeline).
struct Tracked {
    GLint viewport[4] = {0, 0, 0, 0};
    GLint scissor[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0, 0, 0, 0};
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO;
    GLuint texture = 0;
};
Tracked& tracked();

// Keeps the four values a setter of followed state was given.
template <class T>
void keepFour(T* kept, T a, T b, T c, T d)
{
    kept[0] = a;
    kept[1] = b;
    kept[2] = c;
    kept[3] = d;
}

// The current matrix mode, which the layer changes and restores around its own drawing.
GLenum matrixMode();

// Draws a textured rectangle in window pixels (origin bottom left), with the current texture,
// depth test, lighting and blending as the caller left them.
void drawWindowQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                    const Colour& colour);

}  // namespace webcompat
