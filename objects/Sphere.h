#pragma once
#include "objects/Texture.h"
#include "scene/SceneObject.h"
#include "scene/Vector3.h"

#include <GL/glu.h>

// A textured sphere whose position turns about the vertical axis by 0.1 degree every drawing.
class Sphere : public SceneObject {
public:
    Sphere(Vector3 centre, double radius, const char* texturePath);
    void draw() override;
    void update() override;
    bool castsShadow() override;

    Texture texture;
    Vector3 centre;
    double radius;
    GLUquadric* quadric = nullptr;
    double spin;  // degrees
};
