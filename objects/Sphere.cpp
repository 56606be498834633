#include "objects/Sphere.h"

#include "objects/SurfaceState.h"

Sphere::Sphere(Vector3 centre, double radius, const char* texturePath)
    : centre(centre), radius(radius)
{
    texture.load(texturePath);
    // Filled, smooth, facing outwards, with texture coordinates.
    quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluQuadricTexture(quadric, GL_TRUE);
    inShadowPass = 0;
    spin = 1.0;
}

void Sphere::draw()
{
    if (!inShadowPass) {
        beginLitTexture(texture);
    } else {
        // The shadow keeps the colour and blending the shadow pass chose.
        glDisable(GL_LIGHTING);
    }

    glPushMatrix();
        // The translation comes after the turns, so the centre itself circles the vertical axis.
        glRotatef(90, 1, 0, 0);
        glRotatef(static_cast<float>(spin), 0, 0, 1);
        spin += 0.1;
        glTranslatef(centre.x, centre.y, centre.z);
        gluSphere(quadric, radius, 40, 40);
    glPopMatrix();

    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
}

void Sphere::update() {}

bool Sphere::castsShadow()
{
    return true;
}
