#pragma once
#include <vector>

class SceneObject;
class ControlObject;
class OverlayItem;
struct ShadowPlane;
struct Light;

// Holds the scene's objects, panels, shadow planes and lights in the order they were added and
// walks them in that order. Stores plain pointers and deletes nothing.
//
// Over the scene lies the overlay layer: the panels (`controls`) stacked as windows are, the last
// in the list on top, drawn bottom first and hit-tested top first, the one grabbed last raised to
// the top; then the overlay items, which are not panels (see OverlayItem).
class SceneManager {
public:
    // The process's manager, created on first use.
    static SceneManager* instance();
    SceneManager();

    void addObject(SceneObject* object);
    void addControl(ControlObject* control);
    // Takes a panel out of the layer (a panel whose content goes away).
    void removeControl(ControlObject* control);
    void addOverlayItem(OverlayItem* item);
    void addShadowPlane(ShadowPlane* plane);
    void addLight(Light* light);

    void updateAll();
    void drawScene();
    void drawShadowReceivers();
    void drawShadowCasters();
    void drawControls();
    // Flattens every caster onto every shadow plane: opaque black, or darkening by 40 % with blend.
    void drawPlanarShadows(bool blend);
    // Shadows confined to the receivers by the stencil buffer, each pixel darkened once.
    void drawWithStencilShadows();
    // With this set, drawWithStencilShadows marks the receivers' pixels while it draws them, in
    // one pass instead of a marking pass and a drawing pass: the same colours, depths and marks,
    // the receivers drawn once. Off, the passes are the demonstration's.
    bool markReceiversWhileDrawing = false;
    void enableLights();
    void disableLights();

    int countShadowCasters();
    void forwardKey(int key);
    void forwardSpecialKey(int key, int x, int y);
    // Resets every panel's highlight, then returns the top panel under the cursor, or nullptr.
    ControlObject* controlAt(int cx, int cy);
    // Puts the panel on top of the others.
    void raiseControl(ControlObject* control);

    // The mouse for the overlay items, where no panel took it: a press goes to the last added item
    // that takes the point (true if one did), the drag and the release to that item; a move
    // without a button tells every item whether a press there would go to it (none, when a panel
    // lies under the cursor).
    bool pressOverlayItem(int x, int y);
    bool dragOverlayItem(int x, int y);  // false when no item is grabbed
    void releaseOverlayItem();
    void hoverOverlayItems(int x, int y, bool underPanel);

    // The fixed point all shadows are projected from: ten times the scene light's direction.
    static constexpr float shadowSource[4] = {500.0f, 550.0f, 500.0f, 1.0f};

    std::vector<SceneObject*> objects;
    std::vector<ControlObject*> controls;
    std::vector<ShadowPlane*> shadowPlanes;
    std::vector<Light*> lights;
    std::vector<OverlayItem*> overlayItems;

private:
    OverlayItem* grabbedItem = nullptr;
};
