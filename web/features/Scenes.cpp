/*
 * Builds a set of small test scenes, each drawn into a 256 by 256 window with GL 1.x, GLU and GLUT
 * calls, and lists them by name in one table. Every scene starts from flat() or lit(), which reset
 * the viewport, clear the buffers, load the matrices and switch off lighting, depth testing,
 * texturing and blending. State those two do not touch (stencil, scissor, culling, colour
 * material, line width) is switched back by the scene that changed it. Each table entry pairs the
 * scene's name and drawing function with a string naming how its picture is compared.
 * featureScenes hands out the whole table and findFeatureScene picks one entry by name.
 */
#include "web/features/Scenes.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <cmath>
#include <vector>

namespace {

// The window's side in pixels; flat() uses it for both the viewport and the orthographic box, so
// one unit is one pixel.
constexpr int size = 256;

// A window-sized orthographic view, origin bottom left, nothing enabled.
void flat()
{
    // The depth and stencil bits are cleared too, so marks left by an earlier scene, such as
    // stencilMarking's, never reach the next one.
    glViewport(0, 0, size, size);
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, size, 0, size, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// A perspective view from (0, 0, 6) with one white directional light from the upper left front.
void lit()
{
    // The light's w of 0 makes it directional, so the modelview translation already loaded leaves
    // its direction unchanged.
    flat();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -6);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat direction[] = {-0.5f, 0.7f, 1.0f, 0.0f};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat dim[] = {0.2f, 0.2f, 0.2f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, dim);
}

// A 64 by 64 checker of 8-pixel squares. "On" squares are 255 in every channel; "off" squares are
// 40 in the first channel and 120 in the rest, so an alpha texture, which has only the first
// channel, gets alpha 40 there. Example: texel (8, 0) gives 8/8 + 0/8 = 1, which is odd, so it is
// off. The texture stays bound with unpack alignment 1, and callers ignore the returned name.
GLuint checkerTexture(GLenum format)
{
    const int n = 64;
    const int channels = format == GL_ALPHA ? 1 : 3;
    std::vector<unsigned char> pixels(static_cast<size_t>(n * n * channels));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (int c = 0; c < channels; ++c) {
                const bool on = ((x / 8) + (y / 8)) % 2 == 0;
                pixels[(static_cast<size_t>(y) * n + x) * channels + c] =
                    static_cast<unsigned char>(on ? 255 : (c == 0 ? 40 : 120));
            }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_ALPHA ? GL_ALPHA8 : GL_RGB, n, n, 0, format,
                 GL_UNSIGNED_BYTE, pixels.data());
    return name;
}

// A normal and a texture coordinate given once hold for every later vertex.
void carriedAttributes()
{
    // Bottom vertices inherit (0.25, 0.25) and top ones (0.75, 0.75), so s equals t over the whole
    // quad. Samples then land on texels (k, k), whose squares are always "on" (equal halves give
    // an even sum), so the quad shows the texture's white shaded by the light.
    lit();
    glEnable(GL_TEXTURE_2D);
    checkerTexture(GL_RGB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
        glNormal3f(0, 0, 1);
        glTexCoord2f(0.25f, 0.25f);
        glVertex3f(-2, -2, 0);
        glVertex3f(2, -2, 0);
        glTexCoord2f(0.75f, 0.75f);
        glVertex3f(2, 2, 0);
        glVertex3f(-2, 2, 0);
    glEnd();
}

void quadStrip()
{
    // Nine vertex pairs make eight quads. Odd pairs are pulled 10 pixels inward, e.g. i = 1 gives
    // x = 47 with y = 70 and 180 against 60 and 190 for i = 0, so the quads are not rectangles.
    // The colour runs from blue at the left to red at the right.
    flat();
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 8; ++i) {
        glColor3f(i / 8.0f, 0.3f, 1.0f - i / 8.0f);
        glVertex2f(20.0f + 27.0f * i, 60.0f + 10.0f * (i % 2));
        glVertex2f(20.0f + 27.0f * i, 190.0f - 10.0f * (i % 2));
    }
    glEnd();
}

void colourMaterial()
{
    // Under colour material the glColor before each sphere becomes its ambient and diffuse
    // material. The second translation is outside the push and pop because nothing is drawn after
    // it.
    lit();
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    GLUquadric* q = gluNewQuadric();
    glColor3f(0.9f, 0.3f, 0.2f);
    glPushMatrix();
    glTranslatef(-1.1f, 0, 0);
    gluSphere(q, 1.0, 32, 16);
    glPopMatrix();
    glColor3f(0.2f, 0.8f, 0.3f);
    glTranslatef(1.1f, 0, 0);
    gluSphere(q, 1.0, 32, 16);
    gluDeleteQuadric(q);
    glDisable(GL_COLOR_MATERIAL);
}

// One lit batch of separate primitives in several colours: each keeps its own.
void colourMaterialBatch()
{
    // The single normal set before glBegin serves every vertex. Each glColor must reach only the
    // vertices after it, in both the triangle and the line batch. The line width is put back to 1
    // so later scenes draw thin lines.
    lit();
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glNormal3f(0, 0, 1);
    glBegin(GL_TRIANGLES);
        glColor3f(0.9f, 0.3f, 0.2f);
        glVertex3f(-2, -1.5f, 0); glVertex3f(-0.2f, -1.5f, 0); glVertex3f(-1.1f, 1.5f, 0);
        glColor3f(0.2f, 0.8f, 0.3f);
        glVertex3f(0.2f, -1.5f, 0); glVertex3f(2, -1.5f, 0); glVertex3f(1.1f, 1.5f, 0);
    glEnd();
    glLineWidth(3);
    glBegin(GL_LINES);
        glColor3f(0.2f, 0.3f, 0.9f);
        glVertex3f(-2, 1.8f, 0); glVertex3f(2, 1.8f, 0);
        glColor3f(0.9f, 0.9f, 0.2f);
        glVertex3f(-2, -1.8f, 0); glVertex3f(2, -1.8f, 0);
    glEnd();
    glLineWidth(1);
    glDisable(GL_COLOR_MATERIAL);
}

void lookAt()
{
    // The eye sits at (3, 4, 6) looking at the origin with y up. The three triangles lie in the
    // planes z = 0, y = 0 and x = 0, one colour each, so all three show from that corner.
    flat();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(3, 4, 6, 0, 0, 0, 0, 1, 0);
    glBegin(GL_TRIANGLES);
        glColor3f(1, 0, 0); glVertex3f(0, 0, 0); glVertex3f(2, 0, 0); glVertex3f(0, 2, 0);
        glColor3f(0, 1, 0); glVertex3f(0, 0, 0); glVertex3f(0, 0, 2); glVertex3f(2, 0, 0);
        glColor3f(0, 0, 1); glVertex3f(0, 0, 0); glVertex3f(0, 2, 0); glVertex3f(0, 0, 2);
    glEnd();
}

void alphaTexture()
{
    // A yellow band fills the lower half, then a blue quad is blended over it with the alpha
    // checker under MODULATE. Its colour comes from glColor and its alpha from the texture: 255 on
    // "on" squares and 40 on "off" ones, where the background shows through. Coordinates run from
    // -0.5 to 1.5, so a quarter of the quad on each side takes clamped edge texels rather than
    // repeating the checker.
    flat();
    glColor3f(0.9f, 0.8f, 0.1f);
    glBegin(GL_QUADS);
        glVertex2f(0, 0); glVertex2f(256, 0); glVertex2f(256, 128); glVertex2f(0, 128);
    glEnd();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    checkerTexture(GL_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(0.2f, 0.4f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
        glTexCoord2f(-0.5f, -0.5f); glVertex2f(28, 28);
        glTexCoord2f(1.5f, -0.5f); glVertex2f(228, 28);
        glTexCoord2f(1.5f, 1.5f); glVertex2f(228, 228);
        glTexCoord2f(-0.5f, 1.5f); glVertex2f(28, 228);
    glEnd();
}

// A textured shape marks the stencil buffer with every colour channel masked, as the shadows'
// first pass does; a textured quad over the whole window then shows only where it was marked,
// with its texture.
void stencilMarking()
{
    // All three stencil outcomes replace, so every fragment of the triangle writes 1 even though
    // the colour mask keeps the window unchanged. The mask must be restored before the full-window
    // quad, or the second pass would show nothing.
    flat();
    glEnable(GL_TEXTURE_2D);
    checkerTexture(GL_RGB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3f(1, 1, 1);
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glBegin(GL_TRIANGLES);
        glTexCoord2f(0, 0); glVertex2f(30, 30);
        glTexCoord2f(1, 0); glVertex2f(220, 50);
        glTexCoord2f(0.5f, 1); glVertex2f(120, 230);
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex2f(0, 0);
        glTexCoord2f(1, 0); glVertex2f(256, 0);
        glTexCoord2f(1, 1); glVertex2f(256, 256);
        glTexCoord2f(0, 1); glVertex2f(0, 256);
    glEnd();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_2D);
}

void readPixelsFormats()
{
    // The left half is (1, 0.2, 0.6), about (255, 51, 153) in bytes, and (64, 128) lies inside it.
    // Pack alignment 1 keeps the one-pixel rows unpadded. The buffer-selection calls only have to
    // be accepted.
    flat();
    glColor3f(1.0f, 0.2f, 0.6f);
    glBegin(GL_QUADS);
        glVertex2f(0, 0); glVertex2f(128, 0); glVertex2f(128, 256); glVertex2f(0, 256);
    glEnd();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    unsigned char rgb[3] = {0, 0, 0}, red = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(64, 128, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glReadPixels(64, 128, 1, 1, GL_RED, GL_UNSIGNED_BYTE, &red);
    // What was read, drawn back on the right half: the same colour above, its red below.
    glColor3ub(rgb[0], rgb[1], rgb[2]);
    glBegin(GL_QUADS);
        glVertex2f(128, 128); glVertex2f(256, 128); glVertex2f(256, 256); glVertex2f(128, 256);
    glEnd();
    glColor3ub(red, 0, 0);
    glBegin(GL_QUADS);
        glVertex2f(128, 0); glVertex2f(256, 0); glVertex2f(256, 128); glVertex2f(128, 128);
    glEnd();
}

void accumulation()
{
    // Each of the five frames includes the clear colour, so a pixel covered k times ends at 0.2 ×
    // (k × quad + (5 − k) × clear). Quads are 50 wide and step 30, so k is at most 2. Example: red
    // where two overlap is 0.2 × (2 × 1.0 + 3 × 0.1) = 0.46.
    flat();
    glClear(GL_ACCUM_BUFFER_BIT);
    for (int i = 0; i < 5; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1.0f, 0.2f, 0.2f);
        const float x = 40.0f + 30.0f * i;
        glBegin(GL_QUADS);
            glVertex2f(x, 80); glVertex2f(x + 50, 80); glVertex2f(x + 50, 180); glVertex2f(x, 180);
        glEnd();
        glAccum(GL_ACCUM, 0.2f);
    }
    glAccum(GL_RETURN, 1.0f);
}

// The same five-sample blur in three strips, read back three ways: the first after a clear of its
// strip, the second started with a load instead of a clear, the third after the buffer has been
// cleared elsewhere since (so its sum must be kept in the buffer meanwhile). All three strips
// should come out alike.
constexpr int pathStripX[3] = {8, 88, 168};
constexpr int pathStripWidth = 80;

// The scissor box bounds the clears, the drawing and each glAccum to this strip. Quads 30 wide
// step 10, so the middle of a strip is covered up to three times. GL_LOAD on the first frame
// replaces the strip's sum with 0.2 × that frame, which is what a clear followed by GL_ACCUM
// gives.
void blurStrip(int strip, bool loadFirst)
{
    const int x0 = pathStripX[strip];
    glScissor(x0, 40, pathStripWidth, 180);
    for (int i = 0; i < 5; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1.0f, 0.2f, 0.2f);
        const float x = static_cast<float>(x0 + 5 + 10 * i);
        glBegin(GL_QUADS);
            glVertex2f(x, 60); glVertex2f(x + 30, 60); glVertex2f(x + 30, 200); glVertex2f(x, 200);
        glEnd();
        glAccum(loadFirst && i == 0 ? GL_LOAD : GL_ACCUM, 0.2f);
    }
}

void accumulationPaths()
{
    // Order matters. Strip 2 is summed first; clearing strip 0's box then leaves strip 2's sum in
    // place. Each GL_RETURN uses the box that blurStrip left, strip 0 and then strip 1. Strip 2's
    // box is set again only for its late return.
    flat();
    glEnable(GL_SCISSOR_TEST);
    glScissor(pathStripX[2], 40, pathStripWidth, 180);
    glClear(GL_ACCUM_BUFFER_BIT);
    blurStrip(2, false);
    glScissor(pathStripX[0], 40, pathStripWidth, 180);
    glClear(GL_ACCUM_BUFFER_BIT);
    blurStrip(0, false);
    glAccum(GL_RETURN, 1.0f);
    blurStrip(1, true);
    glAccum(GL_RETURN, 1.0f);
    glScissor(pathStripX[2], 40, pathStripWidth, 180);
    glAccum(GL_RETURN, 1.0f);
    glDisable(GL_SCISSOR_TEST);
}

void displayLists()
{
    // In GL_COMPILE mode nothing is drawn while recording. The list ends with its own translation,
    // so the three calls add up and place the triangles at x = 20, 90 and 160 on y = 100.
    flat();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
        glColor3f(0.3f, 0.9f, 0.4f);
        glBegin(GL_TRIANGLES);
            glVertex2f(0, 0); glVertex2f(60, 0); glVertex2f(30, 50);
        glEnd();
        glTranslatef(70, 0, 0);
    glEndList();
    glTranslatef(20, 100, 0);
    glCallList(list);
    glCallList(list);
    glCallList(list);
    glDeleteLists(list, 1);
}

void pushPopAttrib()
{
    // The pop restores the colour, blending and viewport changed inside. The quad is therefore
    // drawn unblended in (0.2, 0.6, 1) across the full 256-pixel viewport.
    flat();
    glColor3f(0.2f, 0.6f, 1.0f);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glColor3f(1, 0, 0);
        glViewport(0, 0, 64, 64);
    glPopAttrib();
    glBegin(GL_QUADS);
        glVertex2f(40, 40); glVertex2f(216, 40); glVertex2f(216, 216); glVertex2f(40, 216);
    glEnd();
}

// The scissor box, clear colour and viewport as the programs read them back, also after
// glPopAttrib put them back: a quad over the box read, in the colour read, and a second one over
// the viewport's lower left quarter.
void stateQueries()
{
    // After the pop the queries must give the outer values: box (32, 48, 160, 96), colour (0.8,
    // 0.4, 0.1, 1) and viewport (0, 0, 256, 256). The second quad then spans (8, 8) to (64, 64).
    // The scissor test stays off, so the box serves only as coordinates.
    flat();
    glScissor(32, 48, 160, 96);
    glClearColor(0.8f, 0.4f, 0.1f, 1.0f);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
        glScissor(0, 0, 16, 16);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glViewport(0, 0, 64, 64);
    glPopAttrib();
    GLint box[4], viewport[4];
    GLfloat colour[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glColor4fv(colour);
    glBegin(GL_QUADS);
        glVertex2i(box[0], box[1]);
        glVertex2i(box[0] + box[2], box[1]);
        glVertex2i(box[0] + box[2], box[1] + box[3]);
        glVertex2i(box[0], box[1] + box[3]);
    glEnd();
    glColor3f(0.9f, 0.9f, 1.0f);
    glBegin(GL_QUADS);
        glVertex2i(viewport[0] + 8, viewport[1] + 8);
        glVertex2i(viewport[0] + viewport[2] / 4, viewport[1] + 8);
        glVertex2i(viewport[0] + viewport[2] / 4, viewport[1] + viewport[3] / 4);
        glVertex2i(viewport[0] + 8, viewport[1] + viewport[3] / 4);
    glEnd();
}

void bitmapText()
{
    // Under flat()'s orthographic box each raster position is a window pixel, so the three fonts
    // start at x = 10 on rows 200, 150 and 100.
    flat();
    glColor3f(1, 1, 0.6f);
    const struct {
        void* font;
        int y;
    } lines[] = {{GLUT_BITMAP_HELVETICA_18, 200}, {GLUT_BITMAP_HELVETICA_12, 150},
                 {GLUT_BITMAP_8_BY_13, 100}};
    for (const auto& line : lines) {
        glRasterPos2i(10, line.y);
        for (const char* c = "Pendulum 0.1 (g)"; *c; ++c)
            glutBitmapCharacter(line.font, *c);
    }
}

void quadrics()
{
    // glColorMaterial is not called here, so colour material uses GL's default of ambient and
    // diffuse on both faces. The wire sphere is drawn with lighting off and takes glColor as it
    // is; lit() turns lighting on again for later scenes.
    lit();
    glEnable(GL_COLOR_MATERIAL);
    GLUquadric* q = gluNewQuadric();
    gluQuadricNormals(q, GLU_SMOOTH);
    glColor3f(0.8f, 0.8f, 0.3f);
    glPushMatrix();
        glTranslatef(-1.2f, 0.9f, 0);
        gluSphere(q, 0.8, 24, 12);
    glPopMatrix();
    glPushMatrix();
        glTranslatef(1.2f, 0.4f, 0);
        glRotatef(-60, 1, 0, 0);
        gluCylinder(q, 0.5, 0.2, 1.2, 20, 4);
    glPopMatrix();
    glPushMatrix();
        glTranslatef(-1.2f, -1.2f, 0);
        glRotatef(-70, 1, 0, 0);
        glutSolidCone(0.6, 1.2, 20, 4);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    glColor3f(0.5f, 0.9f, 1.0f);
    glTranslatef(1.2f, -1.2f, 0);
    glutWireSphere(0.7, 12, 8);
    gluDeleteQuadric(q);
    glDisable(GL_COLOR_MATERIAL);
}

// Solid spheres with their back faces culled, as the lab draws its bobs in the browser: faces
// wound the wrong way round would leave the inside of each sphere's far half showing.
void culledSpheres()
{
    // The second sphere, with only 8 slices and 6 stacks, has large faces, so any face wound the
    // wrong way is easy to see.
    lit();
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_CULL_FACE);
    glColor3f(0.9f, 0.5f, 0.2f);
    glPushMatrix();
        glTranslatef(-1.0f, 0.5f, 0);
        glutSolidSphere(0.9, 20, 20);
    glPopMatrix();
    glColor3f(0.3f, 0.7f, 0.9f);
    glPushMatrix();
        glTranslatef(1.1f, -0.8f, 0);
        glutSolidSphere(0.7, 8, 6);
    glPopMatrix();
    glDisable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
}

void mipmaps()
{
    // The floor runs from z = 2 to z = −30 with coordinates up to 8. No wrap mode is set, so GL's
    // default repeat tiles the checker 8 times. The mipmaps are built from the 64-pixel
    // power-of-two image before the min filter asks for them, and far rows use the smaller,
    // averaged levels.
    lit();
    glDisable(GL_LIGHTING);
    const int n = 64;
    std::vector<unsigned char> pixels(static_cast<size_t>(n * n * 3));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool on = ((x / 4) + (y / 4)) % 2 == 0;
            for (int c = 0; c < 3; ++c)
                pixels[(static_cast<size_t>(y) * n + x) * 3 + c] = on ? 230 : 30;
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, n, n, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex3f(-3, -2, 2);
        glTexCoord2f(8, 0); glVertex3f(3, -2, 2);
        glTexCoord2f(8, 8); glVertex3f(3, -2, -30);
        glTexCoord2f(0, 8); glVertex3f(-3, -2, -30);
    glEnd();
}

void wideLines()
{
    // Each width draws one nearly horizontal and one nearly vertical line, then a closed triangle
    // is drawn at width 2. The width is put back to 1 at the end.
    flat();
    const float widths[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        glLineWidth(widths[i]);
        glColor3f(1, 0.4f + 0.2f * i, 0.2f);
        glBegin(GL_LINES);
            glVertex2f(20, 30.0f + 50 * i); glVertex2f(236, 50.0f + 50 * i);   // mostly across
            glVertex2f(30.0f + 55 * i, 20); glVertex2f(45.0f + 55 * i, 236);   // mostly up
        glEnd();
    }
    glLineWidth(2);
    glColor3f(0.3f, 1, 1);
    glBegin(GL_LINE_LOOP);
        glVertex2f(100, 100); glVertex2f(160, 110); glVertex2f(130, 170);
    glEnd();
    glLineWidth(1);
}

// The table is a namespace-scope const vector and never changes, so references and pointers into
// it stay valid for the life of the program.
const std::vector<FeatureScene> scenes = {
    {"carried-attributes", "exact", carriedAttributes},
    {"quad-strip", "exact", quadStrip},
    {"colour-material", "mean", colourMaterial},
    {"colour-material-batch", "mean", colourMaterialBatch},
    {"look-at", "mean", lookAt},
    {"alpha-texture", "mean", alphaTexture},
    {"read-pixels", "exact", readPixelsFormats},
    {"stencil-marking", "exact", stencilMarking},
    // The desktop's software driver returns more than the accumulated sum (0.5 x 255 comes back
    // as 188, not 128); the browser's follows the definition, so the two differ by up to a fifth.
    {"accumulation", "tolerance:64", accumulation},
    {"accumulation-paths", "tolerance:64", accumulationPaths},
    {"display-lists", "exact", displayLists},
    {"push-pop-attrib", "exact", pushPopAttrib},
    {"state-queries", "exact", stateQueries},
    {"bitmap-text", "exact", bitmapText},
    {"quadrics", "mean", quadrics},
    {"culled-spheres", "mean", culledSpheres},
    {"mipmaps", "mean", mipmaps},
    {"wide-lines", "mean", wideLines},
};

}  // namespace

const std::vector<FeatureScene>& featureScenes()
{
    return scenes;
}

// The search is linear and returns the first entry whose name matches, or null when none does.
const FeatureScene* findFeatureScene(const std::string& name)
{
    for (const FeatureScene& s : scenes)
        if (name == s.name)
            return &s;
    return nullptr;
}
