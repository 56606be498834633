// GLU's quadrics and GLUT's solids, which the emulation lacks, drawn through the layer's immediate
// mode with GLU's texture coordinates (s round the z axis from +y, t along it) and orientation.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/Compat.h"
#include "webcompat/Additions.h"

#include <GL/glu.h>

#include <cmath>

struct GLUquadric {
    GLenum drawStyle = GLU_FILL;
    GLenum normals = GLU_SMOOTH;
    GLenum orientation = GLU_OUTSIDE;
    bool texture = false;
};

namespace {

constexpr double pi = 3.14159265358979323846;

struct Style {
    bool inside = false;
    bool normals = true;
    bool texture = false;
};

Style styleOf(const GLUquadric* q)
{
    return {q->orientation == GLU_INSIDE, q->normals != GLU_NONE, q->texture};
}

// A quadric's bands as one triangle strip, joined by repeating the last vertex of one band and the
// first of the next (two triangles of no area; each band has an even count, so the turning of the
// triangles is kept): one draw for the whole shape rather than one a band.
bool joinNext = false;
bool firstBand = true;

void beginShape()
{
    firstBand = true;
    webcompat_glBegin(GL_TRIANGLE_STRIP);
}

void beginBand()
{
    if (!firstBand) {
        webcompat::repeatLastVertex();
        joinNext = true;
    }
    firstBand = false;
}

void vertex(const Style& style, double x, double y, double z, double nx, double ny, double nz,
            double s, double t)
{
    if (style.normals) {
        const double sign = style.inside ? -1.0 : 1.0;
        webcompat_glNormal3f(float(sign * nx), float(sign * ny), float(sign * nz));
    }
    if (style.texture)
        webcompat_glTexCoord2f(float(s), float(t));
    webcompat_glVertex3f(float(x), float(y), float(z));
    if (joinNext) {
        webcompat::repeatLastVertex();
        joinNext = false;
    }
}

// Rings from the top (z = +radius) down; each band a strip, lower vertex first so that the
// outside turns counter-clockwise to the viewer.
void sphere(const Style& style, double radius, int slices, int stacks)
{
    if (slices < 2 || stacks < 1)
        return;
    beginShape();
    for (int i = 0; i < stacks; ++i) {
        const double upper = pi * i / stacks, lower = pi * (i + 1) / stacks;
        beginBand();
        for (int j = 0; j <= slices; ++j) {
            const int jj = style.inside ? slices - j : j;
            const double theta = 2.0 * pi * jj / slices;
            for (double phi : {lower, upper}) {
                const double nx = std::sin(theta) * std::sin(phi);
                const double ny = std::cos(theta) * std::sin(phi);
                const double nz = std::cos(phi);
                vertex(style, radius * nx, radius * ny, radius * nz, nx, ny, nz,
                       double(jj) / slices, 1.0 - phi / pi);
            }
        }
    }
    webcompat_glEnd();
}

void cylinder(const Style& style, double base, double top, double height, int slices, int stacks)
{
    if (slices < 2 || stacks < 1 || height <= 0)
        return;
    const double slope = (base - top) / height;
    const double scale = 1.0 / std::sqrt(1.0 + slope * slope);
    beginShape();
    for (int i = 0; i < stacks; ++i) {
        const double z0 = height * i / stacks, z1 = height * (i + 1) / stacks;
        const double r0 = base + (top - base) * i / stacks;
        const double r1 = base + (top - base) * (i + 1) / stacks;
        beginBand();
        for (int j = 0; j <= slices; ++j) {
            const int jj = style.inside ? slices - j : j;
            const double theta = 2.0 * pi * jj / slices;
            const double sx = std::sin(theta), cy = std::cos(theta);
            vertex(style, r0 * sx, r0 * cy, z0, sx * scale, cy * scale, slope * scale,
                   double(jj) / slices, double(i) / stacks);
            vertex(style, r1 * sx, r1 * cy, z1, sx * scale, cy * scale, slope * scale,
                   double(jj) / slices, double(i + 1) / stacks);
        }
    }
    webcompat_glEnd();
}

// A disk in the plane z = 0 facing +z (or -z when `down`).
void disk(const Style& style, double inner, double outer, int slices, int loops, bool down)
{
    if (slices < 2 || loops < 1)
        return;
    beginShape();
    for (int l = 0; l < loops; ++l) {
        const double ra = inner + (outer - inner) * l / loops;
        const double rb = inner + (outer - inner) * (l + 1) / loops;
        beginBand();
        for (int j = 0; j <= slices; ++j) {
            const bool reverse = style.inside != down;
            const int jj = reverse ? slices - j : j;
            const double theta = 2.0 * pi * jj / slices;
            const double sx = std::sin(theta), cy = std::cos(theta);
            const double nz = down ? -1.0 : 1.0;
            for (double r : {rb, ra})
                vertex(style, r * sx, r * cy, 0, 0, 0, nz, 0.5 + sx * r / (2 * outer),
                       0.5 + cy * r / (2 * outer));
        }
    }
    webcompat_glEnd();
}

}  // namespace

extern "C" {

GLUquadric* webcompat_gluNewQuadric(void) { return new GLUquadric; }
void webcompat_gluDeleteQuadric(GLUquadric* q) { delete q; }
void webcompat_gluQuadricDrawStyle(GLUquadric* q, GLenum draw) { q->drawStyle = draw; }
void webcompat_gluQuadricNormals(GLUquadric* q, GLenum normal) { q->normals = normal; }
void webcompat_gluQuadricOrientation(GLUquadric* q, GLenum o) { q->orientation = o; }
void webcompat_gluQuadricTexture(GLUquadric* q, GLboolean texture) { q->texture = texture; }

void webcompat_gluSphere(GLUquadric* q, GLdouble radius, GLint slices, GLint stacks)
{
    sphere(styleOf(q), radius, slices, stacks);
}

void webcompat_gluCylinder(GLUquadric* q, GLdouble base, GLdouble top, GLdouble height,
                           GLint slices, GLint stacks)
{
    cylinder(styleOf(q), base, top, height, slices, stacks);
}

void webcompat_gluDisk(GLUquadric* q, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    disk(styleOf(q), inner, outer, slices, loops, false);
}

void webcompat_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks)
{
    sphere(Style{}, radius, slices, stacks);
}

void webcompat_glutWireSphere(GLdouble radius, GLint slices, GLint stacks)
{
    if (slices < 2 || stacks < 1)
        return;
    // The rings and the meridians as separate segments in one batch: each ring or meridian a draw
    // of its own would make the browser set up twenty draws for one small sphere.
    const Style style{};
    auto point = [&](int i, int j) {
        const double phi = pi * i / stacks, theta = 2.0 * pi * j / slices;
        const double nx = std::sin(theta) * std::sin(phi), ny = std::cos(theta) * std::sin(phi);
        const double nz = std::cos(phi);
        vertex(style, radius * nx, radius * ny, radius * nz, nx, ny, nz, 0, 0);
    };
    webcompat_glBegin(GL_LINES);
    for (int i = 1; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            point(i, j);
            point(i, (j + 1) % slices);
        }
    for (int j = 0; j < slices; ++j)
        for (int i = 0; i < stacks; ++i) {
            point(i, j);
            point(i + 1, j);
        }
    webcompat_glEnd();
}

void webcompat_glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks)
{
    cylinder(Style{}, base, 0.0, height, slices, stacks);
    disk(Style{}, 0.0, base, slices, 1, true);
}

void webcompat_glutWireCone(GLdouble base, GLdouble height, GLint slices, GLint stacks)
{
    webcompat_glutSolidCone(base, height, slices, stacks);
}

}  // extern "C"
