#include "lab/present/SphereMesh.h"

#include "pendulum/Angles.h"

#include <cmath>

std::vector<float> unitSphereTriangles(int slices, int stacks)
{
    std::vector<float> out;
    if (slices < 3 || stacks < 2)
        return out;
    auto point = [&](int stack, int slice) {
        const double polar = pi * stack / stacks, around = 2.0 * pi * slice / slices;
        out.push_back(static_cast<float>(std::sin(polar) * std::cos(around)));
        out.push_back(static_cast<float>(std::sin(polar) * std::sin(around)));
        out.push_back(static_cast<float>(std::cos(polar)));
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // the quad between two rings, upper ring i, lower ring i + 1; at the poles one of
            // its triangles has no area and is left out
            if (i > 0) {
                point(i, j);
                point(i + 1, j);
                point(i, j + 1);
            }
            if (i + 1 < stacks) {
                point(i, j + 1);
                point(i + 1, j);
                point(i + 1, j + 1);
            }
        }
    return out;
}
