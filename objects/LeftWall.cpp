/*
 * Draws the left wall as two textured quads from the floor to y 15, each mapping the whole texture
 * once.
 */
#include "objects/LeftWall.h"

#include "engine/shared/DataFiles.h"
#include "objects/SurfaceState.h"

LeftWall::LeftWall()
{
    texture.load(datafiles::dataFile("dat/a.bmp").c_str());
    receivesShadow = 1;
}

void LeftWall::draw()
{
    beginOpaqueTexture(texture);

    // Two halves, the back one first; t = 0 at the floor.
    glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex3f(-26, -5, -26);
        glTexCoord2f(1, 0); glVertex3f(-26, -5, 0);
        glTexCoord2f(1, 1); glVertex3f(-26, 15, 0);
        glTexCoord2f(0, 1); glVertex3f(-26, 15, -26);

        glTexCoord2f(0, 0); glVertex3f(-26, -5, 0);
        glTexCoord2f(1, 0); glVertex3f(-26, -5, 26);
        glTexCoord2f(1, 1); glVertex3f(-26, 15, 26);
        glTexCoord2f(0, 1); glVertex3f(-26, 15, 0);
    glEnd();
    // Texturing goes off again; blending stays off for whatever draws next.
    glDisable(GL_TEXTURE_2D);
}

void LeftWall::update() {}
