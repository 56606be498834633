/*
 * Moves and turns a free camera by changing its position and its direction, right and up vectors,
 * which apply() hands to gluLookAt.
 */
#include "scene/Camera.h"

#include <GL/glu.h>
#include <cmath>

Camera::Camera() = default;

void Camera::apply() const
{
    const Vector3 centre = position + direction;
    gluLookAt(position.x, position.y, position.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
}

void Camera::setPosition(const Vector3& p)
{
    position = p;
}

void Camera::moveBy(const Vector3& offset)
{
    position = position + offset;
}

void Camera::moveBackward(float distance)
{
    // Backward is minus direction, so a positive distance moves away from where the camera looks.
    position = position + direction * -static_cast<double>(distance);
}

void Camera::strafeRight(float distance)
{
    position = position + right * static_cast<double>(distance);
}

void Camera::strafeLeft(float distance)
{
    position = position + right * -static_cast<double>(distance);
}

void Camera::moveUp(float distance)
{
    position = position + up * static_cast<double>(distance);
}

// direction' = direction cos a + up sin a;  up' = -(direction' x right)
void Camera::pitch(float degrees)
{
    const double a = degrees * degreeFactor;
    direction = direction * std::cos(a) + up * std::sin(a);
    normalize(direction);
    // Up is rebuilt from the new direction and the unchanged right, which keeps the three axes
    // perpendicular after each turn.
    up = cross(direction, right) * -1.0;
}

// direction' = direction cos a - right sin a;  right' = direction' x up
void Camera::yaw(float degrees)
{
    const double a = degrees * degreeFactor;
    direction = direction * std::cos(a) - right * std::sin(a);
    normalize(direction);
    // Right is rebuilt from the new direction and the unchanged up in the same way.
    right = cross(direction, up);
}
