#pragma once
#include "scene/SceneObject.h"

// A red 5 x 5 square in the plane y = 0, from x -5 to 0 and z -5 to 0; casts a shadow.
class Rectanglem : public SceneObject {
public:
    void draw() override;
    void update() override;
    bool castsShadow() override;
};
