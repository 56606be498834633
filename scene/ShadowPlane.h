#pragma once
#include "scene/Vector3.h"

// A plane that receives planar projected shadows: any point of it and its normal. Shadows show
// only when the normal points away from the projection point.
struct ShadowPlane {
    ShadowPlane(const Vector3& point, const Vector3& normal);

    // Column-major 4x4 matrix that flattens geometry onto this plane as seen from the homogeneous
    // point `from` (w = 1), ready for glMultMatrixf.
    void projectionMatrix(const float from[4], float matrix[16]) const;

    Vector3 point;
    Vector3 normal;
};
