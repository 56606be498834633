#pragma once
#include "scene/Vector3.h"

// A free-flying view frame: a position and three orthonormal axes, turned and moved by the keys
// and applied as a look-at transform.
class Camera {
public:
    // The degree factor is a little short of pi / 180; a full turn of 360 one-degree steps falls
    // short of 360 degrees by about 0.0076 degrees.
    static constexpr double degreeFactor = 0.017452925199444445;

    Camera();

    // gluLookAt from position towards position + direction; multiplies the current matrix.
    void apply() const;
    void setPosition(const Vector3& p);
    void moveBy(const Vector3& offset);
    void moveBackward(float distance);
    void strafeRight(float distance);
    void strafeLeft(float distance);
    void moveUp(float distance);
    // Turns the view direction towards up (positive) or down; right stays put.
    void pitch(float degrees);
    // Turns the view direction to the left for positive angles; up stays put.
    void yaw(float degrees);

    Vector3 direction{0.0f, 0.0f, -1.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 position{0.0f, 0.0f, 0.0f};
};
