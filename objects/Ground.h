#pragma once
#include "objects/Texture.h"
#include "scene/SceneObject.h"

// The floor, y = -5, from x and z -26 to 26, compiled once into a display list.
class Ground : public SceneObject {
public:
    Ground();
    void draw() override;
    void update() override;

    Texture texture;
    GLuint displayList = 0;
};
