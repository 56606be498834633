#pragma once
#include "objects/MeshObject.h"
#include "objects/Texture.h"
#include "scene/SceneObject.h"

// The stand that holds the pendulum: the mesh dat/tow.obj scaled by 8.6 about (0, 2, -0.5).
// The key p hides and shows it; hidden, it casts no shadow either.
class Platform : public SceneObject {
public:
    // Needs the GL window and the engine's help overlay.
    Platform();
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void draw() override;
    void update() override;
    void onKey(int key) override;
    bool castsShadow() override;

    Texture texture;  // never loaded
    int visible;
    MeshObject* mesh = nullptr;
};
