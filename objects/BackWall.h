#pragma once
#include "objects/Texture.h"
#include "scene/SceneObject.h"

// The wooden wall at the back of the room, z = -26, from x -26 to 26 and y -5 to 15.
class BackWall : public SceneObject {
public:
    BackWall();
    void draw() override;
    void update() override;

    Texture texture;
};
