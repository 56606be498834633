#include "objects/RightWall.h"

#include "engine/shared/DataFiles.h"

namespace {

// One textured quad in the plane x = 26 from z0 to z1, floor to top; t = 0 at the floor.
void section(GLuint texture, float z0, float z1)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
        glTexCoord2f(0, 0); glVertex3f(26, -5, z0);
        glTexCoord2f(1, 0); glVertex3f(26, -5, z1);
        glTexCoord2f(1, 1); glVertex3f(26, 15, z1);
        glTexCoord2f(0, 1); glVertex3f(26, 15, z0);
    glEnd();
}

}  // namespace

RightWall::RightWall()
{
    brickTexture.load(datafiles::dataFile("dat/brick.bmp").c_str());
    doorTexture.load(datafiles::dataFile("dat/door.bmp").c_str());
    receivesShadow = 1;
}

void RightWall::draw()
{
    glDisable(GL_BLEND);
    section(brickTexture.name, 0, 26);
    section(doorTexture.name, -10, 0);
    section(brickTexture.name, -26, -10);
    glDisable(GL_TEXTURE_2D);
}

void RightWall::update() {}
