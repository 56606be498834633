#include "scene/ShadowPlane.h"

// Plane vector pi = (N, -N.P); with L the projection point and d = pi.L the matrix is
//   M = L pi^T - d I
// The negative of the usual d I - L pi^T: projected vertices get the weight w = N.X - N.L, which
// is negative for casters between L and a plane whose normal faces L, so clipping removes those
// shadows. Together with outward-facing normals this decides which walls show shadows.
ShadowPlane::ShadowPlane(const Vector3& point, const Vector3& normal)
{
    this->point = point;
    this->normal = normal;
}

void ShadowPlane::projectionMatrix(const float from[4], float matrix[16]) const
{
    const double pi[4] = {normal.x, normal.y, normal.z, -dot(normal, point)};
    const double light[4] = {from[0], from[1], from[2], from[3]};
    const double d = pi[0] * light[0] + pi[1] * light[1] + pi[2] * light[2] + pi[3] * light[3];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double element = light[r] * pi[c];
            if (r == c)
                element -= d;
            matrix[4 * c + r] = static_cast<float>(element);
        }
    }
}
