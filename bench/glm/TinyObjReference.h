#pragma once
// The reference loader, behind a small interface so only one source sees its implementation.

#include <cstddef>
#include <string>
#include <vector>

namespace glmbench {

struct ReferenceMesh {
    std::vector<float> positions;  // x, y, z per vertex, 0-based
    size_t normals = 0;            // number of normals
    size_t uvs = 0;                // number of texture coordinates
    size_t triangles = 0;          // number of triangles after triangulation
};

// Loads path single-threaded; false with a message in error when it fails.
bool loadReference(const std::string& path, ReferenceMesh& mesh, std::string& error);

}  // namespace glmbench
