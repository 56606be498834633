#include "objects/SkyWindow.h"

#include "objects/WindowBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace skywindow {

namespace {

constexpr double half = 26.0, floorY = -5.0, topY = 15.0;

using Vec4 = std::array<double, 4>;
using Mat4 = std::array<double, 16>;  // column-major

Mat4 multiply(const double* a, const double* b)
{
    Mat4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                out[4 * c + r] += a[4 * k + r] * b[4 * c + k];
    return out;
}

Vec4 apply(const Mat4& m, const Vec4& v)
{
    Vec4 out{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            out[r] += m[4 * k + r] * v[k];
    return out;
}

// Solves m x = v by Gauss-Jordan elimination with partial pivoting; false if m is singular.
bool solve(const Mat4& m, const Vec4& v, Vec4& x)
{
    double a[4][5];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            a[r][c] = m[4 * c + r];
        a[r][4] = v[r];
    }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        if (std::abs(a[pivot][c]) < 1e-300)
            return false;
        std::swap(a[c], a[pivot]);
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 5; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        x[r] = a[r][4] / a[r][r];
    return true;
}

bool insideRoom(const Vec4& p)
{
    if (!(p[3] != 0.0))
        return false;
    const double x = p[0] / p[3], y = p[1] / p[3], z = p[2] / p[3];
    return std::abs(x) < half && std::abs(z) < half && y > floorY && y < topY;
}

// The polygon's part in front of the near plane (clip z >= -w), Sutherland-Hodgman.
std::vector<Vec4> inFrontOfNearPlane(const std::vector<Vec4>& polygon)
{
    std::vector<Vec4> kept;
    const auto distance = [](const Vec4& v) { return v[2] + v[3]; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec4& a = polygon[i];
        const Vec4& b = polygon[(i + 1) % polygon.size()];
        const double da = distance(a), db = distance(b);
        if (da >= 0.0)
            kept.push_back(a);
        if ((da >= 0.0) != (db >= 0.0)) {
            const double t = da / (da - db);
            kept.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                            a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t});
        }
    }
    return kept;
}

}  // namespace

bool box(const double modelView[16], const double projection[16], const int viewport[4],
         int out[4])
{
    const Mat4 toClip = multiply(projection, modelView);
    // The near plane's corners: the room is convex, so with them inside it so is every point the
    // view starts from, and a ray from there to the dome leaves the room through a wall, the
    // ground or an opening.
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0}) {
            Vec4 corner;
            if (!solve(toClip, {x, y, -1.0, 1.0}, corner) || !insideRoom(corner))
                return false;
        }

    const Vec4 openings[2][4] = {
        {{-half, topY, -half, 1}, {half, topY, -half, 1}, {half, topY, half, 1}, {-half, topY, half, 1}},
        {{-half, floorY, half, 1}, {half, floorY, half, 1}, {half, topY, half, 1}, {-half, topY, half, 1}},
    };
    WindowBounds bounds;
    for (const auto& opening : openings) {
        std::vector<Vec4> polygon;
        for (const Vec4& corner : opening)
            polygon.push_back(apply(toClip, corner));
        for (const Vec4& v : inFrontOfNearPlane(polygon)) {
            if (v[3] <= 0.0)
                continue;
            const double wx = viewport[0] + (v[0] / v[3] + 1.0) * 0.5 * viewport[2];
            const double wy = viewport[1] + (v[1] / v[3] + 1.0) * 0.5 * viewport[3];
            bounds.add(wx, wy);
        }
    }
    // A pixel or two more on each side: the dome's own edges fall on pixel centres by rounding.
    const WindowBox b =
        windowBoxAround(bounds, 2.0, {viewport[0], viewport[1], viewport[2], viewport[3]});
    out[0] = b.x;
    out[1] = b.y;
    out[2] = b.width;
    out[3] = b.height;
    return true;
}

}  // namespace skywindow
