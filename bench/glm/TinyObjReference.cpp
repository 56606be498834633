#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>

#include "TinyObjReference.h"

namespace glmbench {

bool loadReference(const std::string& path, ReferenceMesh& mesh, std::string& error)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
    // Triangulate as our reader does; no made-up vertex colours, which our reader has no use for.
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, path.c_str(), nullptr, true, false))
        return false;
    mesh.positions = std::move(attrib.vertices);
    mesh.normals = attrib.normals.size() / 3;
    mesh.uvs = attrib.texcoords.size() / 2;
    mesh.triangles = 0;
    for (const auto& shape : shapes)
        mesh.triangles += shape.mesh.num_face_vertices.size();
    return true;
}

}  // namespace glmbench
