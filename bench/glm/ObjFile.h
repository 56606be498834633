#pragma once
// The benchmark's test meshes, written as OBJ files of two shapes:
// - a grid: one "g" line, every face a v/t/n triangle, positions and texture coordinates with six
//   decimals, normals with four;
// - an exporter-style file: six decimals everywhere with a few numbers in exponent form, mostly
//   quads with some triangles, and a "g"/"usemtl"/"s" block every 5,000 faces with a material
//   library beside it.
// Both are height fields over the same square, so they need the same number of triangles.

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

// Writes the exporter-style file to path and its material library mtlName beside it; returns false
// when a file cannot be written.
bool writeExporterStyle(const std::string& path, const std::string& mtlName, GridSize size);

// Position of vertex index (0-based) as written to the file, before rounding to six decimals.
void gridPosition(GridSize size, uint32_t index, double out[3]);

}  // namespace glmbench
