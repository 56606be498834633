#include "objects/BackWall.h"

#include "engine/shared/DataFiles.h"
#include "objects/SurfaceState.h"

BackWall::BackWall()
{
    texture.load(datafiles::dataFile("dat/wood.bmp").c_str());
    receivesShadow = 1;
}

void BackWall::draw()
{
    // The texture's own colours at 90 % alpha.
    beginOpaqueTexture(texture);
    glColor4f(1, 1, 1, 0.9f);

    // 5 rows of 13 tiles, 4 x 4 units each, bottom row first; t = 1 at each tile's bottom edge.
    glBegin(GL_QUADS);
        glNormal3f(0, 1, 0);
        for (int i = 0; i < 5; ++i) {
            const float y0 = -5.0f + 4.0f * i, y1 = y0 + 4.0f;
            for (int j = 0; j < 13; ++j) {
                const float x0 = -26.0f + 4.0f * j, x1 = x0 + 4.0f;
                glTexCoord2f(0, 1); glVertex3f(x0, y0, -26);
                glTexCoord2f(0, 0); glVertex3f(x0, y1, -26);
                glTexCoord2f(1, 0); glVertex3f(x1, y1, -26);
                glTexCoord2f(1, 1); glVertex3f(x1, y0, -26);
            }
        }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void BackWall::update() {}
