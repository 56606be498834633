#pragma once
#include "objects/Texture.h"
#include "scene/SceneObject.h"

// The plastered wall on the left, x = -26, from z -26 to 26 and y -5 to 15. It sets no colour or
// normal of its own: it is drawn right after the back wall and takes the ones that left.
class LeftWall : public SceneObject {
public:
    LeftWall();
    void draw() override;
    void update() override;

    Texture texture;
};
