#pragma once

// Base of everything drawn in the 3D scene. The scene manager drives objects only through these
// virtual operations, in list order.
class SceneObject {
public:
    SceneObject();
    virtual ~SceneObject();

    virtual void draw() = 0;
    // Draws the object through its own draw with inShadowPass raised, so that a draw which sets
    // its own colour or texture can leave the shadow colour alone.
    virtual void drawShadow();
    // One simulation tick; objects advance by fixed steps of their own.
    virtual void update();
    virtual void onKey(int key);
    virtual void onSpecialKey(int key, int x, int y);
    // Fills a 2D panel of width x height pixels; called by a control object on its content.
    virtual void drawPanel(int mode, int width, int height);
    virtual bool castsShadow();

    int receivesShadow;  // 1: floor or wall, drawn in the stencil-marking passes
    int inShadowPass;    // 1 only while drawShadow runs draw
};
