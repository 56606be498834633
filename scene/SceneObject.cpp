/*
 * Default behaviour for scene objects: update, keys and panels do nothing, no shadow is cast, and
 * drawShadow runs draw with inShadowPass raised.
 */
#include "scene/SceneObject.h"

#include <iostream>

SceneObject::SceneObject() : inShadowPass(0)
{
    std::cout << "Creating scene object" << std::endl;
    receivesShadow = 0;
}

SceneObject::~SceneObject() = default;

void SceneObject::drawShadow()
{
    inShadowPass = 1;
    draw();
    inShadowPass = 0;
}

void SceneObject::update() {}

void SceneObject::onKey(int) {}

void SceneObject::onSpecialKey(int, int, int) {}

void SceneObject::drawPanel(int, int, int) {}

bool SceneObject::castsShadow()
{
    return false;
}
