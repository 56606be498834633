#pragma once

// One OpenGL light: GL_LIGHT0 + lightIndex, its colour sent as both ambient and diffuse.
struct Light {
    Light();
    void setPosition(float x, float y, float z, float w);
    void setColour(float r, float g, float b, float a);

    int lightIndex = 0;                      // position in the manager's list of lights
    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // w = 0: directional
    float colour[4];                         // black until setColour
};
