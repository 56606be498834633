#include "objects/Universe.h"

#include "engine/shared/DataFiles.h"
#include "objects/SurfaceState.h"

double domeAngle = 0.0;

Universe::Universe()
{
    // Filled, smooth, facing inwards, with texture coordinates.
    quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluQuadricTexture(quadric, GL_TRUE);
    texture.load(datafiles::dataFile("dat/dome.bmp").c_str());
}

void Universe::draw()
{
    beginLitTexture(texture);

    glPushMatrix();
        // The sphere's axis upright, turned about it by the dome's angle.
        glRotatef(90, 1, 0, 0);
        glRotatef(static_cast<float>(domeAngle), 0, 0, 1);
        // Behind everything: the dome writes no depth.
        glDepthMask(GL_FALSE);
        gluSphere(quadric, 400, 30, 30);
        glDepthMask(GL_TRUE);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glEnable(GL_COLOR_MATERIAL);
    glPopMatrix();

    domeAngle -= 0.1;
}

void Universe::update() {}
