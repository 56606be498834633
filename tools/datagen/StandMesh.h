#pragma once
#include <string>

// The pendulum stand: a base on the floor, two posts clear of the bob's swing, and a crossbar
// through the pivot. The program fits the mesh into the cube -1..1 (centre = (max + min) / 2,
// extent = |max| + |min| per axis, scale 2 / largest extent), then scales it by 8.6 and moves it
// by (0, 2, -0.5). Vertices are therefore written as scene position minus (0, 2, -0.5), with the
// bounding box symmetric about 0 and 17.2 units across its widest axis: the fit and the scale
// then cancel and every vertex lands at its scene position.
struct StandFiles {
    std::string obj;
    std::string mtl;
};

// `mtlName` is the material library's file name as the OBJ file names it.
StandFiles standMesh(const std::string& mtlName);

// Scene placement of the stand and the pendulum it must carry.
namespace stand {
constexpr double offsetX = 0.0, offsetY = 2.0, offsetZ = -0.5;  // the platform's translation
constexpr double floorY = -5.0;
constexpr double pivotY = 9.0;
constexpr double halfWidth = 8.6;    // 17.2 / 2, the widest axis
constexpr double postInner = 7.55;   // the posts' inner faces; the bob reaches |x| = 6.5
constexpr double postOuter = 8.25;
}  // namespace stand
