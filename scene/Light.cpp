/*
 * Fills a light's four-float position and colour arrays; the colour starts as all zeros.
 */
#include "scene/Light.h"

Light::Light() : colour{0.0f, 0.0f, 0.0f, 0.0f} {}

void Light::setPosition(float x, float y, float z, float w)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
    position[3] = w;
}

void Light::setColour(float r, float g, float b, float a)
{
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}
