#pragma once
#include "objects/Texture.h"
#include "scene/SceneObject.h"

#include <GL/glu.h>

// Degrees the sky dome has turned about the vertical axis; shared by every dome, never wrapped.
extern double domeAngle;

// The sky: a textured sphere of radius 400 seen from inside, turning 0.1 degree a frame.
class Universe : public SceneObject {
public:
    Universe();
    void draw() override;
    void update() override;

    Texture texture;
    GLUquadric* quadric = nullptr;
    // Draw the dome only within the part of the window the room's openings can show it through
    // (see SkyWindow.h), for a renderer that shades every fragment, even those the walls in front
    // hide. The picture is the same wherever the walls close without a seam.
    bool onlyThroughOpenings = false;
};
