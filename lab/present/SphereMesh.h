#pragma once
#include <vector>

// A sphere of unit radius about the origin as separate triangles, x, y, z per vertex, each turning
// counter-clockwise seen from outside: bands of `stacks` from the +z pole to the -z one, `slices`
// round the z axis. Several spheres whose vertices are moved and scaled into one array go to GL in
// a single draw, where display lists need one call each.
std::vector<float> unitSphereTriangles(int slices, int stacks);
