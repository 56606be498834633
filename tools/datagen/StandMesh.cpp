#include "tools/datagen/StandMesh.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* fmt, ...)
{
    char buffer[160];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

struct Point {
    double x, y, z;
};

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double length(Point p)
{
    return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

// Corners of a six-sided block as an axis-aligned box would have them: index bit 0 picks the
// high x side, bits 1 and 2 pick the corner of the (y, z) cross-section, in the order low y and
// low z, low y and high z, high y and high z, high y and low z (counter-clockwise in the z-y
// plane). A block given in this order has its faces wound outwards.
using Block = std::array<Point, 8>;

Block box(double x0, double x1, double y0, double y1, double z0, double z1)
{
    return {Point{x0, y0, z0}, {x1, y0, z0}, {x0, y0, z1}, {x1, y0, z1},
            {x0, y1, z1}, {x1, y1, z1}, {x0, y1, z0}, {x1, y1, z0}};
}

// A strut from x0 to x1 whose cross-section is the convex quadrilateral `profile`, given as
// (z, y) pairs counter-clockwise in the z-y plane.
Block strut(double x0, double x1, const std::array<std::array<double, 2>, 4>& profile)
{
    Block b;
    for (int i = 0; i < 4; ++i) {
        b[2 * i] = {x0, profile[i][1], profile[i][0]};
        b[2 * i + 1] = {x1, profile[i][1], profile[i][0]};
    }
    return b;
}

struct Part {
    const char* group;
    const char* material;
    std::vector<Block> blocks;
};

class ObjWriter {
public:
    void block(const Block& b)
    {
        const int first = vertexCount + 1;
        for (const Point& p : b) {
            // Scene position less the platform's translation.
            line(format("v %.4f %.4f %.4f", p.x - stand::offsetX, p.y - stand::offsetY, p.z - stand::offsetZ));
            ++vertexCount;
        }
        // Both ends, then the four sides in the order of the cross-section's edges; every face
        // counter-clockwise seen from outside.
        static const int faces[6][4] = {
            {0, 2, 4, 6}, {1, 7, 5, 3},
            {0, 1, 3, 2}, {2, 3, 5, 4}, {4, 5, 7, 6}, {6, 7, 1, 0},
        };
        for (const auto& f : faces) {
            // Texture coordinates in units of 4 scene units, so grain keeps its scale on every face.
            const double across = length(b[f[1]] - b[f[0]]) / 4.0;
            const double up = length(b[f[3]] - b[f[0]]) / 4.0;
            const int uv = uvCount + 1;
            line("vt 0 0");
            line(format("vt %.4f 0", across));
            line(format("vt %.4f %.4f", across, up));
            line(format("vt 0 %.4f", up));
            uvCount += 4;
            faceLines.push_back(format("f %d/%d %d/%d %d/%d %d/%d", first + f[0], uv, first + f[1], uv + 1,
                                       first + f[2], uv + 2, first + f[3], uv + 3));
        }
    }

    void line(const std::string& s) { text += s + "\n"; }

    std::string text;
    std::vector<std::string> faceLines;
    int vertexCount = 0;
    int uvCount = 0;
};

}  // namespace

StandFiles standMesh(const std::string& mtlName)
{
    using namespace stand;
    const double baseTop = floorY + 0.4, footTop = baseTop + 0.4;
    const double postZ = 0.35, barTop = pivotY, barBottom = pivotY - 0.6, barZ = 0.3;

    std::vector<Part> parts;
    parts.push_back({"base", "slate", {box(-halfWidth, halfWidth, floorY, baseTop, -3.5, 2.5)}});
    parts.push_back({"feet", "steel",
                     {box(-postOuter - 0.25, -postInner + 0.25, baseTop, footTop, -1.0, 1.0),
                      box(postInner - 0.25, postOuter + 0.25, baseTop, footTop, -1.0, 1.0)}});
    Part posts{"posts", "oak", {}};
    for (double side : {-1.0, 1.0}) {
        const double x0 = side < 0 ? -postOuter : postInner, x1 = side < 0 ? -postInner : postOuter;
        posts.blocks.push_back(box(x0, x1, footTop, barBottom, -postZ, postZ));
        // Braces from the base to each post, front and back.
        const double bx0 = (x0 + x1) / 2 - 0.2, bx1 = (x0 + x1) / 2 + 0.2;
        posts.blocks.push_back(strut(bx0, bx1, {{{1.6, baseTop}, {2.3, baseTop}, {postZ, -0.6}, {postZ, -1.5}}}));
        posts.blocks.push_back(strut(bx0, bx1, {{{-2.3, baseTop}, {-1.6, baseTop}, {-postZ, -1.5}, {-postZ, -0.6}}}));
    }
    parts.push_back(posts);
    parts.push_back({"crossbar", "steel", {box(-postOuter, postOuter, barBottom, barTop, -barZ, barZ)}});

    ObjWriter obj;
    obj.line("# Pendulum stand: slate base, oak posts with braces, steel feet and crossbar.");
    obj.line("# Scene units about the platform's origin; the pivot is at (0, 7, 0.5) here.");
    obj.line(format("mtllib %s", mtlName.c_str()));
    std::string faces;
    for (const Part& part : parts) {
        obj.faceLines.clear();
        for (const Block& b : part.blocks)
            obj.block(b);
        faces += format("g %s\nusemtl %s\n", part.group, part.material);
        for (const std::string& f : obj.faceLines)
            faces += f + "\n";
    }
    obj.text += faces;

    std::string mtl =
        "# Materials of the pendulum stand.\n"
        "newmtl slate\n"
        "Ka 0.14 0.13 0.12\nKd 0.30 0.27 0.25\nKs 0.15 0.15 0.15\nNs 80\n"
        "newmtl oak\n"
        "Ka 0.22 0.15 0.09\nKd 0.62 0.40 0.21\nKs 0.25 0.22 0.18\nNs 250\n"
        "newmtl steel\n"
        "Ka 0.20 0.20 0.22\nKd 0.55 0.57 0.60\nKs 0.85 0.85 0.85\nNs 600\n";
    return {obj.text, mtl};
}
