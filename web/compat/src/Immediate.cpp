// Immediate mode on top of the emulation's vertex arrays: glBegin ... glEnd collects whole
// vertices (the emulation itself would not carry a normal or texture coordinate from one vertex to
// the next), quads, quad strips and polygons become triangles, colour tracking feeds the material
// as the desktop does, and lines wider than one pixel (the browser draws only those) become quads.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

#include <array>
#include <cmath>
#include <vector>

namespace webcompat {
namespace {

// The attributes the program sets between vertices. emit copies them into every vertex it makes,
// so a normal or texture coordinate given once carries over to later vertices until it is set
// again. The starting normal (0, 0, 1) and coordinate (0, 0) are GL's own initial values.
struct Current {
    Colour colour;
    float normal[3] = {0, 0, 1};
    float texCoord[2] = {0, 0};
};

// Read by emit, by setCurrentColour and by the deferred draw of an uncoloured batch, which takes
// current.colour at the moment it runs and not when the batch was collected.
Current current;
// The mode given to glBegin, which glEnd hands to finishBatch. While inside is true, a colour call
// only updates current and marks the batch; no GL call is made between glBegin and glEnd.
GLenum primitive = 0;
bool inside = false;
// Whether the vertices of the batch being collected have their own colour: one given between
// glBegin and glEnd, or one the display list being compiled set before. Without, a list's batch
// takes the colour current when the list runs, as on the desktop.
bool batchColoured = false;
// Set once a colour call has been recorded into the list being compiled, and cleared when
// compilation starts and ends. glBegin copies it into batchColoured, so later batches of the same
// list keep the colour recorded before them.
bool listColoured = false;
// Recording a colour still updates current.colour, so that later vertices of the list carry it.
// This saved colour is put back when compilation ends, which leaves the program's current colour
// as it was before the list.
Colour colourBeforeList;
// Filled by emit between glBegin and glEnd, moved into finishBatch by glEnd, and cleared at each
// glBegin.
std::vector<Vertex> batch;
// Kept here and not passed to GL. Above 1, drawVertices sends lines through drawWideLines.
float lineWidth = 1.0f;
// Which material parameter applyColourMaterial writes the tracked colour to. Only the mode given
// to glColorMaterial is kept, and the colour goes to both faces.
GLenum colourMaterialMode = GL_AMBIENT_AND_DIFFUSE;
// Mirrors the mode set through webcompat_glMatrixMode, so that matrixMode() answers without a
// query and drawWindowQuad can restore the mode after switching it.
GLenum currentMatrixMode = GL_MODELVIEW;

// Capabilities the emulation does not know (it warns about them) or forgets; the layer answers
// for them itself.
struct Followed {
    // The capability this entry answers for.
    GLenum cap;
    // What enabled() reports for the capability. It starts at GL's default: dithering on, the rest
    // off.
    bool on;
    bool passOn;  // the emulation understands it too
};
// enabled() answers from this table for each listed capability. Entries with passOn false only
// flip on and never reach glEnable or glDisable. GL_COLOR_MATERIAL, for example, is kept only here
// and takes effect through applyColourMaterial.
Followed followed[] = {
    {GL_COLOR_MATERIAL, false, false}, {GL_LINE_SMOOTH, false, false},
    {GL_POINT_SMOOTH, false, false},   {GL_POLYGON_SMOOTH, false, false},
    {GL_NORMALIZE, false, false},      {GL_LIGHTING, false, true},
    {GL_TEXTURE_2D, false, true},      {GL_DEPTH_TEST, false, true},
    {GL_BLEND, false, true},           {GL_STENCIL_TEST, false, true},
    {GL_SCISSOR_TEST, false, true},    {GL_CULL_FACE, false, true},
    {GL_ALPHA_TEST, false, false},     {GL_DITHER, true, true},
};

// A linear search of the short table. It returns nullptr for any capability not listed, and
// callers then go to GL itself.
Followed* find(GLenum cap)
{
    for (Followed& f : followed)
        if (f.cap == cap)
            return &f;
    return nullptr;
}

// Colour tracking as the desktop does it: the colour is written into the material. Nothing is
// written while GL_COLOR_MATERIAL is off in the table. The default mode, GL_AMBIENT_AND_DIFFUSE,
// is written as two separate calls, one for ambient and one for diffuse.
void applyColourMaterial(const Colour& c)
{
    if (!enabled(GL_COLOR_MATERIAL))
        return;
    const GLfloat v[4] = {c.r, c.g, c.b, c.a};
    switch (colourMaterialMode) {
    case GL_AMBIENT_AND_DIFFUSE:
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, v);
        break;
    default:
        glMaterialfv(GL_FRONT_AND_BACK, colourMaterialMode, v);
        break;
    }
}

// Each vertex is a snapshot of the current normal, texture coordinate and colour at the moment it
// is given.
void emit(float x, float y, float z)
{
    const Current& c = current;
    // The initialiser follows Vertex's field order: position, normal, s and t, then RGBA.
    batch.push_back({x, y, z, c.normal[0], c.normal[1], c.normal[2], c.texCoord[0], c.texCoord[1],
                     c.colour.r, c.colour.g, c.colour.b, c.colour.a});
}

// Interleaved arrays with a stride of sizeof(Vertex), each pointer at the first vertex's field.
// The texture coordinate array is enabled only when textured. Every client state is disabled again
// before returning, because the callers' vertex storage is often local and goes away after the
// call.
void drawArrays(GLenum mode, const Vertex* v, int count, bool textured)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (textured)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &v->x);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), &v->nx);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v->r);
    if (textured)
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v->s);
    glDrawArrays(mode, 0, count);
    if (textured)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Multiplies the column-major 4 x 4 matrices: out = a b.
void multiply(const float* a, const float* b, float* out)
{
    // Column-major: element (row r, column c) sits at c * 4 + r, so a matrix's translation is at
    // indices 12 to 14.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

// The inverse of a column-major 4 x 4 matrix by cofactors; false when it has none.
bool invert(const float* m, float* out)
{
    // The cofactors are kept in double, so the division by the determinant works on unrounded
    // values.
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
             m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
             m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
              m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
              m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The expansion along the first column: m[0..3] times its cofactors inv[0], inv[4], inv[8] and
    // inv[12].
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact zero is refused; a nearly singular matrix still goes through.
    if (det == 0)
        return false;
    for (int i = 0; i < 16; ++i)
        out[i] = float(inv[i] / det);
    return true;
}

// out = m p for a column vector p, with m in column-major order.
void apply(const float* m, const float* p, float* out)
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
}

// Lines wider than a pixel as the desktop rasterises them without smoothing: each segment widened
// by the line width along the minor axis of its direction on the screen. The corners are found on
// the screen and taken back into the segment's own coordinates, so that the quads go through the
// same matrices, clip planes and lighting as the line would have.
void drawWideLines(GLenum mode, const std::vector<Vertex>& v)
{
    // Vertex index pairs. GL_LINES pairs 0-1, 2-3 and so on, and an odd last vertex is left out. A
    // strip joins each vertex to the next. A loop adds n-1 to 0 only when n > 2: with 4 vertices
    // it gives 0-1, 1-2, 2-3 and 3-0.
    std::vector<std::pair<int, int>> segments;
    const int n = static_cast<int>(v.size());
    if (mode == GL_LINES) {
        for (int i = 0; i + 1 < n; i += 2)
            segments.emplace_back(i, i + 1);
    } else {
        for (int i = 0; i + 1 < n; ++i)
            segments.emplace_back(i, i + 1);
        if (mode == GL_LINE_LOOP && n > 2)
            segments.emplace_back(n - 1, 0);
    }
    // combined takes object coordinates to clip space and inverse brings them back. When combined
    // has no inverse, nothing is drawn.
    float modelview[16], projection[16], combined[16], inverse[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    multiply(projection, modelview, combined);
    if (!invert(combined, inverse))
        return;
    // The viewport as the layer tracks it through webcompat_glViewport; an empty one draws
    // nothing.
    const GLint* viewport = tracked().viewport;
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return;

    std::vector<std::array<float, 4>> clip(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const float p[4] = {v[i].x, v[i].y, v[i].z, 1};
        apply(combined, p, clip[i].data());
    }
    std::vector<Vertex> quads;
    quads.reserve(segments.size() * 6);
    const float halfWidth = lineWidth / 2.0f;
    for (const auto& [a, b] : segments) {
        const auto& ca = clip[static_cast<size_t>(a)];
        const auto& cb = clip[static_cast<size_t>(b)];
        // An end with w at or below about zero lies at or behind the eye. The whole segment is
        // skipped, not clipped.
        if (ca[3] <= 1e-6f || cb[3] <= 1e-6f)
            continue;
        // Each difference is in device units times the viewport size, which is twice the
        // difference in pixels along both axes. Only the two are compared, so the factor cancels.
        const float dx = (cb[0] / cb[3] - ca[0] / ca[3]) * viewport[2];
        const float dy = (cb[1] / cb[3] - ca[1] / ca[3]) * viewport[3];
        float ox = 0, oy = 0;  // in normalised device coordinates
        // A mostly horizontal segment is widened vertically, and a mostly vertical one
        // horizontally. With width 4 and a viewport 600 high, oy = 2 * 2 / 600. Device coordinates
        // span 2 over 600 pixels, so that is 2 pixels each side.
        if (std::fabs(dx) >= std::fabs(dy))
            oy = halfWidth * 2.0f / viewport[3];
        else
            ox = halfWidth * 2.0f / viewport[2];
        Vertex corners[4];
        int made = 0;
        for (int end = 0; end < 2; ++end) {
            const auto& c = end ? cb : ca;
            const Vertex& source = v[static_cast<size_t>(end ? b : a)];
            for (float side : {-1.0f, 1.0f}) {
                // The offset is scaled by w, so after the perspective divide the corner moves by
                // exactly ox or oy in device coordinates; z and w stay as they are.
                const float moved[4] = {c[0] + side * ox * c[3], c[1] + side * oy * c[3], c[2],
                                        c[3]};
                float object[4];
                apply(inverse, moved, object);
                // Leaving the loop early keeps made below 4, and the segment is dropped below.
                if (object[3] <= 1e-9f)
                    break;
                // Each corner starts as a copy of its end vertex, so it keeps that vertex's
                // normal, texture coordinate and colour.
                Vertex corner = source;
                corner.x = object[0] / object[3];
                corner.y = object[1] / object[3];
                corner.z = object[2] / object[3];
                corners[made++] = corner;
            }
        }
        // Any segment that lost a corner is left out whole.
        if (made < 4)
            continue;
        // a-, a+, b-, b+: two triangles
        for (int k : {0, 2, 3, 0, 3, 1})
            quads.push_back(corners[k]);
    }
    // All the segments' quads go down together in one triangle draw.
    if (!quads.empty())
        drawArrays(GL_TRIANGLES, quads.data(), static_cast<int>(quads.size()),
                   enabled(GL_TEXTURE_2D));
}

// The batch's vertices end up owned by the closure. recordIntoList stores it when a list is being
// compiled; otherwise it is drawn at once. An empty batch does neither.
void finishBatch(GLenum mode, std::vector<Vertex> vertices, bool coloured)
{
    if (vertices.empty())
        return;
    // mutable, so that a stored batch can be recoloured each time its list runs. An uncoloured
    // batch takes the colour current at that moment, e.g. a list drawn once in red and once in
    // blue.
    auto draw = [mode, vertices = std::move(vertices), coloured]() mutable {
        if (!coloured)
            for (Vertex& v : vertices) {
                v.r = current.colour.r;
                v.g = current.colour.g;
                v.b = current.colour.b;
                v.a = current.colour.a;
            }
        drawVertices(mode, vertices.data(), static_cast<int>(vertices.size()));
    };
    if (!recordIntoList(draw))
        draw();
}

}  // namespace

// State the layer keeps for itself in one static object. The viewport and scissor box are read
// from GL on the first call, and from then on only the wrappers update them.
Tracked& tracked()
{
    static Tracked state;
    static bool known = false;
    if (!known) {
        // Until the program sets them, what the context started with.
        glGetIntegerv(GL_VIEWPORT, state.viewport);
        glGetIntegerv(GL_SCISSOR_BOX, state.scissor);
        known = true;
    }
    return state;
}

// While a list is being compiled this can be a recorded colour; it is put back when compilation
// ends.
const Colour& currentColour()
{
    return current.colour;
}

// Called when list compilation starts, so the list begins uncoloured and the colour to restore is
// saved.
void listCompilationStarted()
{
    listColoured = false;
    colourBeforeList = current.colour;
}

// Called when list compilation ends: it clears the list's colour state and puts back the colour
// saved at the start.
void listCompilationEnded()
{
    listColoured = false;
    current.colour = colourBeforeList;
}

// There are three cases. Between glBegin and glEnd, only current.colour changes and the batch is
// marked coloured. While compiling a list, the call is recorded and current.colour changes so the
// list's later vertices carry it. Otherwise the colour goes to GL and, through colour tracking, to
// the material.
void setCurrentColour(const Colour& c)
{
    if (inside)
        batchColoured = true;
    if (!inside && recordIntoList([c] { setCurrentColour(c); })) {
        // the list's later vertices have this colour
        listColoured = true;
        current.colour = c;
        return;
    }
    current.colour = c;
    if (!inside) {
        ::glColor4f(c.r, c.g, c.b, c.a);
        applyColourMaterial(c);
    }
}

// Listed capabilities are answered from the layer's table; all others are asked of GL.
bool enabled(GLenum cap)
{
    if (const Followed* f = find(cap))
        return f->on;
    return ::glIsEnabled(cap) != GL_FALSE;
}

// Duplicates the last collected vertex. Nothing happens outside glBegin and glEnd or before the
// first vertex.
void repeatLastVertex()
{
    if (inside && !batch.empty())
        batch.push_back(batch.back());
}

GLenum matrixMode()
{
    return currentMatrixMode;
}

// The vertices a primitive of the mode takes, for the modes whose primitives stand apart (0 for
// strips, loops and fans).
int verticesPerPrimitive(GLenum mode)
{
    switch (mode) {
    case GL_POINTS: return 1;
    case GL_LINES: return 2;
    case GL_TRIANGLES: return 3;
    case GL_QUADS: return 4;
    default: return 0;
    }
}

// An exact comparison of the four channels.
bool sameColour(const Vertex& a, const Vertex& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Draws collected or recorded vertices in any immediate-mode primitive, turning the ones the
// emulation lacks into triangles.
void drawVertices(GLenum mode, const Vertex* v, int count)
{
    if (count <= 0)
        return;
    // Lit, the browser's pipeline takes the material and not the vertices' colours: one batch of
    // separate primitives in several colours (rods of different bobs, say) goes down as runs of
    // one colour each, the material set for each.
    const int per = verticesPerPrimitive(mode);
    // Only the first vertex of each primitive is compared. For GL_LINES with 6 vertices coloured
    // red, red, red, red, blue, blue, the test at 4 draws vertices 0 to 3 and then 4 to 5. Each
    // run is a single colour, so in its recursive call from stays 0 and it draws at once.
    if (per > 0 && count > per && enabled(GL_LIGHTING) && enabled(GL_COLOR_MATERIAL)) {
        int from = 0;
        for (int i = per; i + per <= count; i += per)
            if (!sameColour(v[i], v[from])) {
                drawVertices(mode, v + from, i - from);
                from = i;
            }
        // When from is still 0, every primitive shared one colour and the batch is drawn whole
        // below.
        if (from > 0) {
            drawVertices(mode, v + from, count - from);
            return;
        }
    }
    // With every colour channel masked (a pass that only marks the stencil or depth buffer) the
    // texture cannot show: not sampling it spares the browser's software renderer most of the
    // pass's cost, and no test of a fragment depends on its texel.
    const GLboolean* mask = tracked().colourMask;
    // The colour mask as the layer tracks it.
    const bool unseen = !mask[0] && !mask[1] && !mask[2] && !mask[3];
    const bool sampled = enabled(GL_TEXTURE_2D);
    const bool textured = sampled && !unseen;
    // Texturing is switched off only for this draw and switched back on after it.
    if (sampled && !textured)
        glDisable(GL_TEXTURE_2D);
    // The material takes the first vertex's colour. After the draw the current colour is put back,
    // so later drawing outside this batch is not left with it.
    if (enabled(GL_LIGHTING))
        applyColourMaterial({v[0].r, v[0].g, v[0].b, v[0].a});
    switch (mode) {
    case GL_LINES:
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        // drawWideLines chooses its own texturing from GL_TEXTURE_2D.
        if (lineWidth > 1.0f) {
            drawWideLines(mode, std::vector<Vertex>(v, v + count));
            break;
        }
        drawArrays(mode, v, count, textured);
        break;
    case GL_QUADS: {
        std::vector<Vertex> triangles;
        // Each group of 4 vertices becomes 6 as triangles (0,1,2) and (0,2,3). An incomplete last
        // quad is dropped: 10 vertices give 12.
        triangles.reserve(static_cast<size_t>(count) / 4 * 6);
        for (int i = 0; i + 3 < count; i += 4)
            for (int k : {0, 1, 2, 0, 2, 3})
                triangles.push_back(v[i + k]);
        drawArrays(GL_TRIANGLES, triangles.data(), static_cast<int>(triangles.size()), textured);
        break;
    }
    case GL_QUAD_STRIP:
        // A quad strip's vertices in order are the same surface as a triangle strip.
        drawArrays(GL_TRIANGLE_STRIP, v, count - count % 2, textured);
        break;
    case GL_POLYGON:
        // A fan from the first vertex covers a convex polygon the same way.
        drawArrays(GL_TRIANGLE_FAN, v, count, textured);
        break;
    default:
        drawArrays(mode, v, count, textured);
        break;
    }
    if (sampled && !textured)
        glEnable(GL_TEXTURE_2D);
    if (enabled(GL_LIGHTING))
        applyColourMaterial(current.colour);
}

// Draws a rectangle in window pixels, with an orthographic projection built from the viewport.
// Both matrices are pushed and popped, and the matrix mode is restored afterwards. The quad is
// always drawn with texture coordinates.
void drawWindowQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                    const Colour& c)
{
    const GLint* viewport = tracked().viewport;
    const GLenum mode0 = currentMatrixMode;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // With a viewport of (0, 0, 800, 600), x from 0 to 800 and y from 0 to 600 fill it.
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Two triangles: (x0,y0)(x1,y0)(x1,y1) and (x0,y0)(x1,y1)(x0,y1).
    const Vertex corners[6] = {
        {x0, y0, 0, 0, 0, 1, s0, t0, c.r, c.g, c.b, c.a},
        {x1, y0, 0, 0, 0, 1, s1, t0, c.r, c.g, c.b, c.a},
        {x1, y1, 0, 0, 0, 1, s1, t1, c.r, c.g, c.b, c.a},
        {x0, y0, 0, 0, 0, 1, s0, t0, c.r, c.g, c.b, c.a},
        {x1, y1, 0, 0, 0, 1, s1, t1, c.r, c.g, c.b, c.a},
        {x0, y1, 0, 0, 0, 1, s0, t1, c.r, c.g, c.b, c.a},
    };
    drawArrays(GL_TRIANGLES, corners, 6, true);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // The direct glMatrixMode calls above do not update currentMatrixMode, so it still holds the
    // mode to go back to.
    glMatrixMode(mode0);
}

}  // namespace webcompat

using webcompat::current;

extern "C" {

// batchColoured starts from listColoured, so a colour recorded earlier in the list counts for this
// batch.
void webcompat_glBegin(GLenum mode)
{
    webcompat::primitive = mode;
    webcompat::inside = true;
    webcompat::batchColoured = webcompat::listColoured;
    webcompat::batch.clear();
}

void webcompat_glEnd(void)
{
    // recordIntoList(nullptr) only asks whether a list is being compiled; it records nothing.
    webcompat::inside = false;
    // Outside a list a batch always has its colours: the current one is the one to use.
    webcompat::finishBatch(webcompat::primitive, std::move(webcompat::batch),
                           webcompat::batchColoured || !webcompat::recordIntoList(nullptr));
    // batch was moved from, and clearing it leaves it empty for certain.
    webcompat::batch.clear();
}

// Each form of glVertex converts to float; the 2D forms set z to 0.
void webcompat_glVertex3f(GLfloat x, GLfloat y, GLfloat z) { webcompat::emit(x, y, z); }
void webcompat_glVertex2f(GLfloat x, GLfloat y) { webcompat::emit(x, y, 0); }
void webcompat_glVertex2d(GLdouble x, GLdouble y) { webcompat::emit(float(x), float(y), 0); }
void webcompat_glVertex2i(GLint x, GLint y) { webcompat::emit(float(x), float(y), 0); }
void webcompat_glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    webcompat::emit(float(x), float(y), float(z));
}
void webcompat_glVertex3fv(const GLfloat* v) { webcompat::emit(v[0], v[1], v[2]); }

// Only the layer's current normal changes, with no GL call; it reaches GL through the vertices
// that emit makes.
void webcompat_glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    current.normal[0] = x;
    current.normal[1] = y;
    current.normal[2] = z;
}
void webcompat_glNormal3fv(const GLfloat* v) { webcompat_glNormal3f(v[0], v[1], v[2]); }
void webcompat_glNormal3d(GLdouble x, GLdouble y, GLdouble z)
{
    webcompat_glNormal3f(float(x), float(y), float(z));
}

// Like the normal, this is kept only in current and copied into each later vertex.
void webcompat_glTexCoord2f(GLfloat s, GLfloat t)
{
    current.texCoord[0] = s;
    current.texCoord[1] = t;
}
void webcompat_glTexCoord2fv(const GLfloat* v) { webcompat_glTexCoord2f(v[0], v[1]); }
void webcompat_glTexCoord2d(GLdouble s, GLdouble t) { webcompat_glTexCoord2f(float(s), float(t)); }

// All colour forms arrive here and go to setCurrentColour.
void webcompat_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    webcompat::setCurrentColour({r, g, b, a});
}
void webcompat_glColor3f(GLfloat r, GLfloat g, GLfloat b) { webcompat_glColor4f(r, g, b, 1); }
void webcompat_glColor3fv(const GLfloat* v) { webcompat_glColor4f(v[0], v[1], v[2], 1); }
void webcompat_glColor4fv(const GLfloat* v) { webcompat_glColor4f(v[0], v[1], v[2], v[3]); }
void webcompat_glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    // Bytes are scaled to 0 to 1: 255 gives 1.0 and 128 about 0.502.
    webcompat_glColor4f(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}
void webcompat_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    webcompat_glColor4f(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}
void webcompat_glColor3d(GLdouble r, GLdouble g, GLdouble b)
{
    webcompat_glColor4f(float(r), float(g), float(b), 1);
}
void webcompat_glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a)
{
    webcompat_glColor4f(float(r), float(g), float(b), float(a));
}

// While a list is being compiled, the call is recorded and runs when the list runs. Enabling
// GL_COLOR_MATERIAL writes the current colour into the material at once.
void webcompat_glEnable(GLenum cap)
{
    if (webcompat::recordIntoList([cap] { webcompat_glEnable(cap); }))
        return;
    webcompat::Followed* f = webcompat::find(cap);
    if (f)
        f->on = true;
    if (!f || f->passOn)
        glEnable(cap);
    if (cap == GL_COLOR_MATERIAL)
        webcompat::applyColourMaterial(current.colour);
}

// Listed capabilities are switched off in the table; only the ones GL understands are also passed
// to it.
void webcompat_glDisable(GLenum cap)
{
    if (webcompat::recordIntoList([cap] { webcompat_glDisable(cap); }))
        return;
    webcompat::Followed* f = webcompat::find(cap);
    if (f)
        f->on = false;
    if (!f || f->passOn)
        glDisable(cap);
}

GLboolean webcompat_glIsEnabled(GLenum cap)
{
    return webcompat::enabled(cap) ? GL_TRUE : GL_FALSE;
}

// Recorded into a list when one is being compiled; otherwise kept for drawVertices.
void webcompat_glLineWidth(GLfloat width)
{
    if (webcompat::recordIntoList([width] { webcompat_glLineWidth(width); }))
        return;
    webcompat::lineWidth = width;
}

void webcompat_glMatrixMode(GLenum mode)
{
    if (webcompat::recordIntoList([mode] { webcompat_glMatrixMode(mode); }))
        return;
    webcompat::currentMatrixMode = mode;
    glMatrixMode(mode);
}

// Only the mode is kept. applyColourMaterial writes to both faces whatever face is given.
void webcompat_glColorMaterial(GLenum, GLenum mode)
{
    webcompat::colourMaterialMode = mode;
}

void webcompat_glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    // GL_SHININESS takes one value and the other parameters four. Those values are copied, so a
    // recorded call keeps its own values after the caller's array is gone.
    const int n = (pname == GL_SHININESS) ? 1 : 4;
    std::vector<GLfloat> copy(params, params + n);
    if (webcompat::recordIntoList([face, pname, copy] { webcompat_glMaterialfv(face, pname, copy.data()); }))
        return;
    // Split into ambient and diffuse, in the same way as applyColourMaterial.
    if (pname == GL_AMBIENT_AND_DIFFUSE) {
        glMaterialfv(face, GL_AMBIENT, params);
        glMaterialfv(face, GL_DIFFUSE, params);
        return;
    }
    glMaterialfv(face, pname, params);
}

void webcompat_glMaterialf(GLenum face, GLenum pname, GLfloat param)
{
    webcompat_glMaterialfv(face, pname, &param);
}

void webcompat_glBindTexture(GLenum target, GLuint texture)
{
    if (webcompat::recordIntoList([target, texture] { webcompat_glBindTexture(target, texture); }))
        return;
    // The bound 2D texture is kept in the tracked state.
    if (target == GL_TEXTURE_2D)
        webcompat::tracked().texture = texture;
    glBindTexture(target, texture);
}

void webcompat_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // The viewport is kept for drawWideLines and drawWindowQuad. It is not recorded into lists but
    // applied at once.
    webcompat::keepFour<GLint>(webcompat::tracked().viewport, x, y, width, height);
    glViewport(x, y, width, height);
}

void webcompat_glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    // The blend factors are kept in the tracked state and passed to GL.
    webcompat::tracked().blendSrc = sfactor;
    webcompat::tracked().blendDst = dfactor;
    glBlendFunc(sfactor, dfactor);
}

void webcompat_glPushMatrix(void)
{
    // Like each matrix call below, this is recorded while a list is being compiled and passed to
    // GL otherwise.
    if (!webcompat::recordIntoList([] { webcompat_glPushMatrix(); }))
        glPushMatrix();
}

void webcompat_glPopMatrix(void)
{
    if (!webcompat::recordIntoList([] { webcompat_glPopMatrix(); }))
        glPopMatrix();
}

void webcompat_glLoadIdentity(void)
{
    if (!webcompat::recordIntoList([] { webcompat_glLoadIdentity(); }))
        glLoadIdentity();
}

void webcompat_glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!webcompat::recordIntoList([=] { webcompat_glTranslatef(x, y, z); }))
        glTranslatef(x, y, z);
}

void webcompat_glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    webcompat_glTranslatef(float(x), float(y), float(z));
}

void webcompat_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    if (!webcompat::recordIntoList([=] { webcompat_glRotatef(angle, x, y, z); }))
        glRotatef(angle, x, y, z);
}

void webcompat_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z)
{
    webcompat_glRotatef(float(angle), float(x), float(y), float(z));
}

void webcompat_glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    if (!webcompat::recordIntoList([=] { webcompat_glScalef(x, y, z); }))
        glScalef(x, y, z);
}

void webcompat_glMultMatrixf(const GLfloat* m)
{
    // The 16 values are copied, so a recorded call does not depend on the caller's array.
    std::vector<GLfloat> copy(m, m + 16);
    if (!webcompat::recordIntoList([copy] { webcompat_glMultMatrixf(copy.data()); }))
        glMultMatrixf(m);
}

void webcompat_glShadeModel(GLenum mode)
{
    // The emulation interpolates colours always; flat shading is not drawn differently.
    (void)mode;
}

}  // extern "C"
