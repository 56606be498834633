#pragma once
#include <vector>

class SceneObject;
class ControlObject;
struct ShadowPlane;
struct Light;

// Holds the scene's objects, panels, shadow planes and lights in the order they were added and
// walks them in that order. Stores plain pointers; nothing is ever removed or deleted.
class SceneManager {
public:
    // The process's manager, created on first use.
    static SceneManager* instance();
    SceneManager();

    void addObject(SceneObject* object);
    void addControl(ControlObject* control);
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
    void enableLights();
    void disableLights();

    int countShadowCasters();
    void forwardKey(int key);
    void forwardSpecialKey(int key, int x, int y);
    // Resets every panel's highlight, then returns the first panel under the cursor, or nullptr.
    ControlObject* controlAt(int cx, int cy);

    // The fixed point all shadows are projected from: ten times the scene light's direction.
    static constexpr float shadowSource[4] = {500.0f, 550.0f, 500.0f, 1.0f};

    std::vector<SceneObject*> objects;
    std::vector<ControlObject*> controls;
    std::vector<ShadowPlane*> shadowPlanes;
    std::vector<Light*> lights;
};
