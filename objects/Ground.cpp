#include "objects/Ground.h"

#include "engine/shared/DataFiles.h"

Ground::Ground()
{
    texture.load(datafiles::dataFile("dat/ground.bmp").c_str());
    receivesShadow = 1;

    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
        // Textured and opaque. The green of 2 saturates with the other channels, so the tiles
        // keep their own colours. Texturing stays on after the list.
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glPushMatrix();
            glColor3f(1, 2, 1);
            // 13 x 13 tiles of 4 x 4 units, rows along z, each mapping the whole texture.
            glBegin(GL_QUADS);
                glNormal3f(0, 1, 0);
                for (int i = 0; i < 13; ++i) {
                    const float z0 = -26.0f + 4.0f * i, z1 = z0 + 4.0f;
                    for (int j = 0; j < 13; ++j) {
                        const float x0 = -26.0f + 4.0f * j, x1 = x0 + 4.0f;
                        glTexCoord2f(0, 0); glVertex3f(x0, -5, z0);
                        glTexCoord2f(1, 0); glVertex3f(x0, -5, z1);
                        glTexCoord2f(1, 1); glVertex3f(x1, -5, z1);
                        glTexCoord2f(0, 1); glVertex3f(x1, -5, z0);
                    }
                }
            glEnd();
        glPopMatrix();
    glEndList();
}

void Ground::draw()
{
    glDisable(GL_BLEND);
    glCallList(displayList);
}

void Ground::update() {}
