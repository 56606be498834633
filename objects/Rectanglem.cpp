/*
 * Draws a red square flat on the plane y = 0 and casts a shadow.
 */
#include "objects/Rectanglem.h"

#include <GL/gl.h>

void Rectanglem::draw()
{
    glColor3f(1, 0, 0);
    glPushMatrix();
        // Laid down from the plane z = 0 into y = 0.
        glRotatef(90, 1, 0, 0);
        glBegin(GL_QUADS);
            // After the turn about x, (x, y, z) goes to (x, -z, y): (0, -5, 0) lands at (0, 0,
            // -5).
            glVertex3f(0, 0, 0);
            glVertex3f(-5, 0, 0);
            glVertex3f(-5, -5, 0);
            glVertex3f(0, -5, 0);
        glEnd();
    glPopMatrix();
}

void Rectanglem::update() {}

bool Rectanglem::castsShadow()
{
    return true;
}
