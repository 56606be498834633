/*
 * Walks the scene's lists to update, draw, cast shadows and forward keys. Panels are drawn from
 * the front of the list and hit-tested from the back, and raising a panel moves it to the back.
 * Overlay input keeps one grabbed item from the press, through the drag, to the release.
 */
#include "scene/SceneManager.h"

#include "scene/ControlObject.h"
#include "scene/OverlayItem.h"
#include "scene/SceneObject.h"
#include "scene/ShadowPlane.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <iostream>

SceneManager* SceneManager::instance()
{
    // The static pointer is set on the first call only, and the manager is never deleted.
    static SceneManager* manager = new SceneManager;
    return manager;
}

SceneManager::SceneManager()
{
    std::cout << "Creating Scene Manager" << std::endl;
}

void SceneManager::addObject(SceneObject* object)
{
    objects.push_back(object);
    std::cout << "Adding object to scene" << std::endl;
}

void SceneManager::addControl(ControlObject* control)
{
    controls.push_back(control);
    std::cout << "Adding control object to scene" << std::endl;
}

void SceneManager::removeControl(ControlObject* control)
{
    // Erase-remove drops every copy of the pointer; a panel that is absent leaves the list
    // unchanged.
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
}

void SceneManager::addOverlayItem(OverlayItem* item)
{
    overlayItems.push_back(item);
}

void SceneManager::addShadowPlane(ShadowPlane* plane)
{
    shadowPlanes.push_back(plane);
    std::printf("Adding shadow plane. Point: [%6.2f,%6.2f,%6.2f] Normal: [%5.2f,%5.2f,%5.2f]\n",
                plane->point.x, plane->point.y, plane->point.z,
                plane->normal.x, plane->normal.y, plane->normal.z);
    std::fflush(stdout);
}

void SceneManager::updateAll()
{
    for (SceneObject* object : objects)
        object->update();
}

void SceneManager::drawScene()
{
    for (SceneObject* object : objects) {
        // The push and pop keep one object's transforms from reaching the next object.
        glPushMatrix();
            object->draw();
        glPopMatrix();
    }
}

void SceneManager::drawShadowReceivers()
{
    for (SceneObject* object : objects) {
        glPushMatrix();
            if (object->receivesShadow)
                object->draw();
        glPopMatrix();
    }
}

void SceneManager::drawShadowCasters()
{
    for (SceneObject* object : objects) {
        if (!object->castsShadow())
            continue;
        // A caster's own drawing may change the colour, so it is set again for each one.
        glColor4f(0.0f, 0.0f, 0.0f, 0.4f);
        glPushMatrix();
            object->drawShadow();
        glPopMatrix();
    }
}

void SceneManager::drawControls()
{
    // Lighting is off so that panels and items take their colours directly, and it is switched on
    // again afterwards.
    glDisable(GL_LIGHTING);
    for (ControlObject* control : controls)
        control->draw();
    for (OverlayItem* item : overlayItems)
        item->drawOverlay();
    glEnable(GL_LIGHTING);
}

int SceneManager::countShadowCasters()
{
    int count = 0;
    for (SceneObject* object : objects)
        if (object->castsShadow())
            ++count;
    return count;
}

void SceneManager::forwardKey(int key)
{
    for (SceneObject* object : objects)
        object->onKey(key);
}

void SceneManager::forwardSpecialKey(int key, int x, int y)
{
    for (SceneObject* object : objects)
        object->onSpecialKey(key, x, y);
}

ControlObject* SceneManager::controlAt(int cx, int cy)
{
    // Highlights are reset on every call, hit or not, so the caller sets the hovered or dragged
    // state again.
    for (ControlObject* control : controls)
        control->highlight = 0;
    // From the top down, each missed panel sets the arrow cursor and the first hit ends the walk,
    // so the cursor and dragMode left behind are the hit panel's.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->hitTest(cx, cy))
            return *it;
    return nullptr;
}

void SceneManager::raiseControl(ControlObject* control)
{
    const auto at = std::find(controls.begin(), controls.end(), control);
    // Rotating moves the panel to the end and keeps the others' order: [A, B, C] with A raised
    // becomes [B, C, A].
    if (at != controls.end())
        std::rotate(at, at + 1, controls.end());
}

bool SceneManager::pressOverlayItem(int x, int y)
{
    // Cleared first, so a press that no item takes leaves nothing grabbed and later drags return
    // false.
    grabbedItem = nullptr;
    for (auto it = overlayItems.rbegin(); it != overlayItems.rend(); ++it)
        if ((*it)->takes(x, y)) {
            grabbedItem = *it;
            grabbedItem->press(x, y);
            return true;
        }
    return false;
}

bool SceneManager::dragOverlayItem(int x, int y)
{
    if (!grabbedItem)
        return false;
    grabbedItem->drag(x, y);
    return true;
}

void SceneManager::releaseOverlayItem()
{
    if (grabbedItem)
        grabbedItem->release();
    grabbedItem = nullptr;
}

void SceneManager::hoverOverlayItems(int x, int y, bool underPanel)
{
    // only the item a press would go to shows it
    bool found = underPanel;
    // With a panel under the cursor, found starts true and every item gets hover(false); otherwise
    // only the first item from the end that takes the point gets true.
    for (auto it = overlayItems.rbegin(); it != overlayItems.rend(); ++it) {
        const bool over = !found && (*it)->takes(x, y);
        found = found || over;
        (*it)->hover(over);
    }
}
