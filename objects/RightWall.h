#pragma once
#include "objects/Texture.h"
#include "scene/SceneObject.h"

// The brick wall on the right, x = 26, with a door from z -10 to 0. Like the left wall it uses
// the current colour and normal.
class RightWall : public SceneObject {
public:
    RightWall();
    void draw() override;
    void update() override;

    Texture brickTexture;
    Texture doorTexture;
};
