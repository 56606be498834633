/*
 * Declares the compatibility layer's replacements for a set of GL, GLU and GLUT calls and, unless
 * WEBCOMPAT_IMPLEMENTATION is defined, renames each standard name to its webcompat_ counterpart by
 * macro. A program that reaches this header through the GL or GLU wrapper then calls the layer at
 * every later use of those names, with its source unchanged. The layer's own file has to define
 * WEBCOMPAT_IMPLEMENTATION before including this, or its calls to the standard names would come
 * straight back into the layer. Two constants are supplied only where the toolchain's headers
 * leave them out.
 */
#pragma once
// What the browser build's GL, GLU and GLUT headers lack beside the desktop's, and the functions
// the compatibility layer supplies in place of the toolchain's emulation: either missing there or
// drawing differently from the desktop. The programs' calls are routed to the layer's versions by
// name, so the programs' sources stay as they are; the layer itself calls the toolchain's.
#include <GL/gl.h>

// GLU's header may still be on its way in (it includes GL's first): its quadric type as it names it.
typedef struct GLUquadric GLUquadric;

#ifndef GL_CLAMP
// Guarded, so a toolchain header that already defines GL_CLAMP keeps its own value and no
// redefinition clash arises; programs using it compile either way.
#define GL_CLAMP 0x2900
#endif
#ifndef GLUT_FULL_SCREEN
// Defined only if absent at this point: this header includes GL's header alone, so whether a GLUT
// header has defined it already depends on the order of the program's includes.
#define GLUT_FULL_SCREEN 0x01FF
#endif

#ifdef __cplusplus
extern "C" {
#endif

// C linkage, so that C and C++ callers both reach one unmangled definition of each. Every
// signature follows the standard call it replaces, because the macros below rewrite a call site
// textually and pass its arguments on unchanged.
void webcompat_glBegin(GLenum mode);
void webcompat_glEnd(void);
void webcompat_glVertex2f(GLfloat x, GLfloat y);
void webcompat_glVertex2d(GLdouble x, GLdouble y);
void webcompat_glVertex2i(GLint x, GLint y);
void webcompat_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void webcompat_glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void webcompat_glVertex3fv(const GLfloat* v);
void webcompat_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void webcompat_glNormal3fv(const GLfloat* v);
void webcompat_glNormal3d(GLdouble x, GLdouble y, GLdouble z);
void webcompat_glTexCoord2f(GLfloat s, GLfloat t);
void webcompat_glTexCoord2fv(const GLfloat* v);
void webcompat_glTexCoord2d(GLdouble s, GLdouble t);
// Only the color forms listed here are renamed; a program calling another form, such as glColor3i
// or glColor3s, still reaches the toolchain's function directly.
void webcompat_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void webcompat_glColor3fv(const GLfloat* v);
void webcompat_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void webcompat_glColor4fv(const GLfloat* v);
void webcompat_glColor3ub(GLubyte r, GLubyte g, GLubyte b);
void webcompat_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void webcompat_glColor3d(GLdouble r, GLdouble g, GLdouble b);
void webcompat_glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a);
// glIsEnabled is renamed together with glEnable and glDisable, so all three reach the layer;
// renaming only some of them would split these calls between the layer and the toolchain.
void webcompat_glEnable(GLenum cap);
void webcompat_glDisable(GLenum cap);
GLboolean webcompat_glIsEnabled(GLenum cap);
void webcompat_glLineWidth(GLfloat width);
// Only the float forms of glScale and glMultMatrix are declared, so glScaled and glMultMatrixd in
// a program still go to the toolchain.
void webcompat_glMatrixMode(GLenum mode);
void webcompat_glColorMaterial(GLenum face, GLenum mode);
void webcompat_glMaterialfv(GLenum face, GLenum pname, const GLfloat* params);
void webcompat_glMaterialf(GLenum face, GLenum pname, GLfloat param);
void webcompat_glBindTexture(GLenum target, GLuint texture);
void webcompat_glPushMatrix(void);
void webcompat_glPopMatrix(void);
void webcompat_glLoadIdentity(void);
void webcompat_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void webcompat_glTranslated(GLdouble x, GLdouble y, GLdouble z);
void webcompat_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void webcompat_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void webcompat_glScalef(GLfloat x, GLfloat y, GLfloat z);
void webcompat_glMultMatrixf(const GLfloat* m);
void webcompat_glShadeModel(GLenum mode);
void webcompat_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void webcompat_glBlendFunc(GLenum sfactor, GLenum dfactor);
void webcompat_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void webcompat_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void webcompat_glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
// glGetDoublev is declared further down, beside the buffer and hint calls, but is routed the same
// way as these two.
void webcompat_glGetIntegerv(GLenum pname, GLint* params);
void webcompat_glGetFloatv(GLenum pname, GLfloat* params);
// The five display-list calls are renamed together, so the list names webcompat_glGenLists hands
// out are the ones the other four receive.
GLuint webcompat_glGenLists(GLsizei range);
void webcompat_glNewList(GLuint list, GLenum mode);
void webcompat_glEndList(void);
void webcompat_glCallList(GLuint list);
void webcompat_glDeleteLists(GLuint list, GLsizei range);
GLboolean webcompat_glIsList(GLuint list);
// Pushed and popped attributes both pass through the layer, so a push and its matching pop are
// never split between the layer and the toolchain.
void webcompat_glPushAttrib(GLbitfield mask);
void webcompat_glPopAttrib(void);
void webcompat_glAccum(GLenum op, GLfloat value);
void webcompat_glClearAccum(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void webcompat_glClear(GLbitfield mask);
void webcompat_glRasterPos2i(GLint x, GLint y);
void webcompat_glRasterPos2f(GLfloat x, GLfloat y);
void webcompat_glRasterPos3f(GLfloat x, GLfloat y, GLfloat z);
// glTexImage2D and glTexParameteri are renamed; glTexParameterf, glTexParameteriv and the other
// parameter forms are not.
void webcompat_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels);
void webcompat_glTexParameteri(GLenum target, GLenum pname, GLint param);
void webcompat_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
void webcompat_glDrawBuffer(GLenum mode);
void webcompat_glReadBuffer(GLenum mode);
void webcompat_glHint(GLenum target, GLenum mode);
void webcompat_glGetDoublev(GLenum pname, GLdouble* params);
// Returns GLint as GLU's own builder does, so code that tests the result compiles unchanged.
GLint webcompat_gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type, const void* data);
const GLubyte* webcompat_gluGetString(GLenum name);
void webcompat_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ);
// The quadric calls use the GLUquadric typedef above, so they compile even before GLU's header has
// been read. Creation, settings, drawing and deletion are all renamed, so a program's quadrics go
// through the layer from start to end.
GLUquadric* webcompat_gluNewQuadric(void);
void webcompat_gluDeleteQuadric(GLUquadric* quad);
void webcompat_gluQuadricDrawStyle(GLUquadric* quad, GLenum draw);
void webcompat_gluQuadricNormals(GLUquadric* quad, GLenum normal);
void webcompat_gluQuadricOrientation(GLUquadric* quad, GLenum orientation);
void webcompat_gluQuadricTexture(GLUquadric* quad, GLboolean texture);
void webcompat_gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks);
void webcompat_gluCylinder(GLUquadric* quad, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks);
void webcompat_gluDisk(GLUquadric* quad, GLdouble inner, GLdouble outer, GLint slices, GLint loops);
// Only the sphere and cone shapes are renamed; other GLUT shapes a program draws go to the
// toolchain.
void webcompat_glutSolidSphere(GLdouble radius, GLint slices, GLint stacks);
void webcompat_glutWireSphere(GLdouble radius, GLint slices, GLint stacks);
void webcompat_glutSolidCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
void webcompat_glutWireCone(GLdouble base, GLdouble height, GLint slices, GLint stacks);
// The font handle is taken as void*, as GLUT declares it, and glutBitmapLength takes an unsigned
// char string, so a caller passing a plain char string needs the same cast it needs with GLUT.
void webcompat_glutBitmapCharacter(void* font, int character);
int webcompat_glutBitmapWidth(void* font, int character);
int webcompat_glutBitmapLength(void* font, const unsigned char* string);
int webcompat_glutBitmapHeight(void* font);
int webcompat_glutGet(GLenum query);
void webcompat_glutInitDisplayMode(unsigned int mode);
// The game-mode string, entry, exit and query all reach the layer, so a query made after entering
// answers from the same side that did the entering.
void webcompat_glutGameModeString(const char* string);
int webcompat_glutEnterGameMode(void);
void webcompat_glutLeaveGameMode(void);
int webcompat_glutGameModeGet(GLenum query);
void webcompat_glutLeaveFullScreen(void);
int webcompat_glutGetWindow(void);
int webcompat_glutExtensionSupported(const char* extension);
// These registrations reach the layer together with glutMainLoop and glutPostRedisplay;
// glutKeyboardFunc and any other registration not listed here still goes straight to the
// toolchain.
void webcompat_glutIdleFunc(void (*callback)(void));
void webcompat_glutDisplayFunc(void (*callback)(void));
void webcompat_glutPostRedisplay(void);
void webcompat_glutReshapeFunc(void (*callback)(int, int));
void webcompat_glutMainLoop(void);
void webcompat_glutMotionFunc(void (*callback)(int, int));
void webcompat_glutMouseFunc(void (*callback)(int, int, int, int));

#ifdef __cplusplus
}
#endif

#ifndef WEBCOMPAT_IMPLEMENTATION
// From here on, each listed name becomes its webcompat_ version at every later use, calls and
// function-pointer uses alike. A declaration of the same name read later, as in GLU's header when
// it includes GL's first, is rewritten too, so its parameter list must match the one declared
// above.
#define glBegin webcompat_glBegin
#define glEnd webcompat_glEnd
#define glVertex2f webcompat_glVertex2f
#define glVertex2d webcompat_glVertex2d
#define glVertex2i webcompat_glVertex2i
#define glVertex3f webcompat_glVertex3f
#define glVertex3d webcompat_glVertex3d
#define glVertex3fv webcompat_glVertex3fv
#define glNormal3f webcompat_glNormal3f
#define glNormal3fv webcompat_glNormal3fv
#define glNormal3d webcompat_glNormal3d
#define glTexCoord2f webcompat_glTexCoord2f
#define glTexCoord2fv webcompat_glTexCoord2fv
#define glTexCoord2d webcompat_glTexCoord2d
#define glColor3f webcompat_glColor3f
#define glColor3fv webcompat_glColor3fv
#define glColor4f webcompat_glColor4f
#define glColor4fv webcompat_glColor4fv
#define glColor3ub webcompat_glColor3ub
#define glColor4ub webcompat_glColor4ub
#define glColor3d webcompat_glColor3d
#define glColor4d webcompat_glColor4d
#define glEnable webcompat_glEnable
#define glDisable webcompat_glDisable
#define glIsEnabled webcompat_glIsEnabled
#define glLineWidth webcompat_glLineWidth
#define glMatrixMode webcompat_glMatrixMode
#define glColorMaterial webcompat_glColorMaterial
#define glMaterialfv webcompat_glMaterialfv
#define glMaterialf webcompat_glMaterialf
#define glBindTexture webcompat_glBindTexture
#define glPushMatrix webcompat_glPushMatrix
#define glPopMatrix webcompat_glPopMatrix
#define glLoadIdentity webcompat_glLoadIdentity
#define glTranslatef webcompat_glTranslatef
#define glTranslated webcompat_glTranslated
#define glRotatef webcompat_glRotatef
#define glRotated webcompat_glRotated
#define glScalef webcompat_glScalef
#define glMultMatrixf webcompat_glMultMatrixf
#define glShadeModel webcompat_glShadeModel
#define glViewport webcompat_glViewport
#define glBlendFunc webcompat_glBlendFunc
#define glScissor webcompat_glScissor
#define glClearColor webcompat_glClearColor
#define glColorMask webcompat_glColorMask
#define glGetIntegerv webcompat_glGetIntegerv
#define glGetFloatv webcompat_glGetFloatv
#define glGenLists webcompat_glGenLists
#define glNewList webcompat_glNewList
#define glEndList webcompat_glEndList
#define glCallList webcompat_glCallList
#define glDeleteLists webcompat_glDeleteLists
#define glIsList webcompat_glIsList
#define glPushAttrib webcompat_glPushAttrib
#define glPopAttrib webcompat_glPopAttrib
#define glAccum webcompat_glAccum
#define glClearAccum webcompat_glClearAccum
#define glClear webcompat_glClear
#define glRasterPos2i webcompat_glRasterPos2i
#define glRasterPos2f webcompat_glRasterPos2f
#define glRasterPos3f webcompat_glRasterPos3f
#define glTexImage2D webcompat_glTexImage2D
#define glTexParameteri webcompat_glTexParameteri
#define glReadPixels webcompat_glReadPixels
#define glDrawBuffer webcompat_glDrawBuffer
#define glReadBuffer webcompat_glReadBuffer
#define glHint webcompat_glHint
#define glGetDoublev webcompat_glGetDoublev
// GLU names are renamed by the same means, so a gluSphere call in a program compiles to
// webcompat_gluSphere.
#define gluBuild2DMipmaps webcompat_gluBuild2DMipmaps
#define gluGetString webcompat_gluGetString
#define gluLookAt webcompat_gluLookAt
#define gluNewQuadric webcompat_gluNewQuadric
#define gluDeleteQuadric webcompat_gluDeleteQuadric
#define gluQuadricDrawStyle webcompat_gluQuadricDrawStyle
#define gluQuadricNormals webcompat_gluQuadricNormals
#define gluQuadricOrientation webcompat_gluQuadricOrientation
#define gluQuadricTexture webcompat_gluQuadricTexture
#define gluSphere webcompat_gluSphere
#define gluCylinder webcompat_gluCylinder
#define gluDisk webcompat_gluDisk
// Renaming happens only where this header has been read, which the GL and GLU wrappers see to;
// GLUT calls in a file that reaches neither wrapper keep the toolchain's versions.
#define glutSolidSphere webcompat_glutSolidSphere
#define glutWireSphere webcompat_glutWireSphere
#define glutSolidCone webcompat_glutSolidCone
#define glutWireCone webcompat_glutWireCone
#define glutBitmapCharacter webcompat_glutBitmapCharacter
#define glutBitmapWidth webcompat_glutBitmapWidth
#define glutBitmapLength webcompat_glutBitmapLength
#define glutBitmapHeight webcompat_glutBitmapHeight
#define glutGet webcompat_glutGet
#define glutInitDisplayMode webcompat_glutInitDisplayMode
#define glutGameModeString webcompat_glutGameModeString
#define glutEnterGameMode webcompat_glutEnterGameMode
#define glutLeaveGameMode webcompat_glutLeaveGameMode
#define glutGameModeGet webcompat_glutGameModeGet
#define glutLeaveFullScreen webcompat_glutLeaveFullScreen
#define glutGetWindow webcompat_glutGetWindow
#define glutExtensionSupported webcompat_glutExtensionSupported
// Callback setters are renamed by name only: a callback pointer is passed through unchanged, with
// the same signature the GLUT setter takes.
#define glutIdleFunc webcompat_glutIdleFunc
#define glutDisplayFunc webcompat_glutDisplayFunc
#define glutPostRedisplay webcompat_glutPostRedisplay
#define glutReshapeFunc webcompat_glutReshapeFunc
#define glutMainLoop webcompat_glutMainLoop
#define glutMotionFunc webcompat_glutMotionFunc
#define glutMouseFunc webcompat_glutMouseFunc
#endif
