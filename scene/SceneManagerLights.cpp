// The scene's lights: numbered as they are added, switched with GL_LIGHTING by lightsOn and
// lightsOff.
#include "scene/Light.h"
#include "scene/SceneManager.h"

#include <GL/gl.h>

void SceneManager::addLight(Light* light)
{
    light->lightIndex = static_cast<int>(lights.size());
    lights.push_back(light);
    const GLenum id = GL_LIGHT0 + light->lightIndex;
    glLightfv(id, GL_POSITION, light->position);
    glLightfv(id, GL_AMBIENT, light->colour);
    glLightfv(id, GL_DIFFUSE, light->colour);
}

// The position is sent again each time so that it follows the modelview matrix of the moment.
void SceneManager::enableLights()
{
    for (Light* light : lights) {
        glLightfv(GL_LIGHT0 + light->lightIndex, GL_POSITION, light->position);
        glEnable(GL_LIGHT0 + light->lightIndex);
    }
}

void SceneManager::disableLights()
{
    for (Light* light : lights)
        glDisable(GL_LIGHT0 + light->lightIndex);
}
