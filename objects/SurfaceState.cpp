/*
 * Sets the GL state for the two kinds of textured surface; neither call switches texturing off.
 */
#include "objects/SurfaceState.h"

void beginOpaqueTexture(const Texture& texture)
{
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glEnable(GL_TEXTURE_2D);
}

void beginLitTexture(const Texture& texture)
{
    // The grey is set while colour tracking may still be on, so it reaches the material before
    // tracking stops.
    glColor3f(0.5f, 0.5f, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_BLEND);
}
