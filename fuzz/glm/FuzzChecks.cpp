/*
 * Invariants checked on every model a glm fuzzer reads; require aborts on the first failure, so
 * the fuzzer keeps the input. checkModel only inspects the model as read. checkNormals then
 * changes it, fitting it and computing normals, and checks the results. Arrays are 1-based with a
 * zeroed entry 0, hence the +3 and +2 offsets.
 */
#include "FuzzChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace glmfuzz {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "glm fuzz check failed: %s\n", what);
        std::abort();
    }
}

namespace {

void requireFinite(const float* values, size_t count, const char* what)
{
    for (size_t i = 0; i < count; ++i)
        require(std::isfinite(values[i]), what);
}

}  // namespace

void checkModel(const ObjModel& m)
{
    require(m.vertices != nullptr, "vertices allocated");
    // Normals and uvs are allocated exactly when their count is above 0, as glmParseOBJ does.
    require((m.normals != nullptr) == (m.normalcount > 0), "normals present exactly when counted");
    require((m.uvs != nullptr) == (m.uvcount > 0), "uvs present exactly when counted");
    requireFinite(m.vertices + 3, 3 * size_t(m.vertexcount), "vertices finite");
    if (m.normals)
        requireFinite(m.normals + 3, 3 * size_t(m.normalcount), "normals finite");
    if (m.uvs)
        requireFinite(m.uvs + 2, 2 * size_t(m.uvcount), "uvs finite");
    for (uint32_t i = 0; i < m.tricount; ++i)
        for (int c = 0; c < 3; ++c) {
            const ObjTriangle& t = m.tris[i];
            require(t.vidx[c] >= 1 && t.vidx[c] <= m.vertexcount, "vertex index in range");
            // A normal or uv index of 0 means the corner has none, so only the upper bound is
            // checked.
            require(t.nidx[c] <= m.normalcount, "normal index in range");
            require(t.uvidx[c] <= m.uvcount, "uv index in range");
        }
    uint64_t grouped = 0;
    uint32_t groups = 0;
    for (const ObjGroup* g = m.grouplist; g; g = g->next, ++groups) {
        grouped += g->tricount;
        require(m.mtlcount == 0 ? g->mtl == 0 : g->mtl < m.mtlcount, "group material in range");
        for (uint32_t i = 0; i < g->tricount; ++i)
            require(g->tris[i] < m.tricount, "group triangle in range");
    }
    require(groups == m.groupcount, "group count");
    // The group counts must add up to the model's triangle count.
    require(grouped == m.tricount, "every triangle in one group");
    if (m.mtlcount) {
        require(std::strcmp(m.mtls[0].name, "default") == 0, "material 0 is default");
        for (uint32_t i = 0; i < m.mtlcount; ++i) {
            require(m.mtls[i].name != nullptr, "material named");
            // fillShininess clamps Ns / 1000 * 128 to 0..128, so Ns 100 gives 12.8.
            require(m.mtls[i].shininess >= 0 && m.mtls[i].shininess <= 128, "shininess in OpenGL's range");
            requireFinite(m.mtls[i].diffuse, 4, "diffuse finite");
            requireFinite(m.mtls[i].ambient, 4, "ambient finite");
            requireFinite(m.mtls[i].specular, 4, "specular finite");
        }
    }
}

void checkNormals(ObjModel& m)
{
    require(std::isfinite(glmFitUnitCube(&m)), "scale finite");
    requireFinite(m.vertices + 3, 3 * size_t(m.vertexcount), "fitted vertices finite");
    for (uint32_t i = 1; i <= m.vertexcount; ++i)
        for (int a = 0; a < 3; ++a)
            require(std::fabs(m.vertices[3 * i + a]) <= 1.0f + 1e-5f, "fitted into the unit cube");
    glmComputeFacetNormals(&m);
    requireFinite(m.facetnorms, 3 * (size_t(m.facetnormcount) + 1), "facet normals finite");
    glmVertexNormals(&m, 50.0f);
    requireFinite(m.normals, 3 * (size_t(m.normalcount) + 1), "vertex normals finite");
    for (uint32_t i = 0; i < m.tricount; ++i)
        for (int c = 0; c < 3; ++c)
            require(m.tris[i].nidx[c] >= 1 && m.tris[i].nidx[c] <= m.normalcount, "every corner has a normal");
}

}  // namespace glmfuzz
