#pragma once
// The benchmark's test mesh: a wavy grid with texture coordinates and normals, written as an OBJ
// file the way exporters write them (six decimals for positions and texture coordinates, four for
// normals, faces as v/t/n triangles).

#include <cstdint>
#include <string>

namespace glmbench {

struct GridSize {
    uint32_t side;  // vertices along each edge; the grid has 2 * (side - 1)^2 triangles
    uint32_t vertices() const { return side * side; }
    uint32_t triangles() const { return 2 * (side - 1) * (side - 1); }
};

// Writes the grid to path; returns false when the file cannot be written.
bool writeGrid(const std::string& path, GridSize size);

// Position of vertex index (0-based) as written to the file, before rounding to six decimals.
void gridPosition(GridSize size, uint32_t index, double out[3]);

}  // namespace glmbench
