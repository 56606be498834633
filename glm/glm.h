#pragma once
// Wavefront OBJ meshes and their MTL materials: reading, fitting into the unit cube, facet and
// vertex normals, immediate-mode drawing. Procedural: free functions over plain records that the
// model owns.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Render-mode bits of glmDraw.
constexpr unsigned GLM_RENDER_FLAT = 1;      // one normal per triangle, from facetnorms
constexpr unsigned GLM_RENDER_SMOOTH = 2;    // one normal per corner, from normals
constexpr unsigned GLM_RENDER_TEXTURE = 4;   // one texture coordinate per corner, from uvs
constexpr unsigned GLM_RENDER_COLOR = 8;     // glColor per group from its material's diffuse colour
constexpr unsigned GLM_RENDER_MATERIAL = 16; // glMaterial per group from its material

struct ObjTriangle {
    uint32_t vidx[3];   // vertex of each corner; 1-based, always within 1..vertexcount after reading
    uint32_t nidx[3];   // normal of each corner; 1-based, 0 when neither the face nor glmVertexNormals set it
    uint32_t uvidx[3];  // texture coordinate of each corner; 1-based, 0 when the face gives none
    uint32_t facetidx;  // facet normal; 1-based, 0 until glmComputeFacetNormals
};

struct ObjGroup {
    char*     name;      // text after the "g" keyword up to the line end, leading blanks kept
    uint32_t  tricount;  // number of entries in tris
    uint32_t* tris;      // 0-based indices into ObjModel::tris in file order; null when tricount is 0
    uint32_t  mtl;       // 0-based index into ObjModel::mtls; 0 for a new group
    ObjGroup* next;      // next group in the list; null at the end
};

struct ObjMaterial {
    char* name;         // "default" for entry 0, otherwise the word after "newmtl"
    float diffuse[4];   // RGBA from "Kd"; 0.8, 0.8, 0.8, 1.0 by default; alpha is never read
    float ambient[4];   // RGBA from "Ka"; 0.2, 0.2, 0.2, 1.0 by default; alpha is never read
    float specular[4];  // RGBA from "Ks"; 0.0, 0.0, 0.0, 1.0 by default; alpha is never read
    float shininess;    // OpenGL scale 0..128 = "Ns" (0..1000) / 1000 * 128; 65 by default
};

struct ObjModel {
    char*        path;            // copy of the path the model was read from
    char*        mtllibfile;      // first word of the last "mtllib" line as written; null when none
    uint32_t     vertexcount;     // number of vertices
    float*       vertices;        // (vertexcount + 1) x {x, y, z}; 1-based, entry 0 unused
    uint32_t     normalcount;     // number of normals
    float*       normals;         // (normalcount + 1) x {x, y, z}; 1-based, entry 0 zero; null when none
    uint32_t     uvcount;         // number of texture coordinates
    float*       uvs;             // (uvcount + 1) x {u, v}; 1-based, entry 0 zero; null when none
    uint32_t     facetnormcount;  // number of facet normals; 0 until glmComputeFacetNormals
    float*       facetnorms;      // (facetnormcount + 1) x {x, y, z}; 1-based, entry 0 zero; null when none
    uint32_t     tricount;        // number of triangles
    ObjTriangle* tris;            // tricount triangles in file order, polygons split into fans; 0-based
    uint32_t     mtlcount;        // number of materials; 0 when the file names no material library
    ObjMaterial* mtls;            // mtlcount materials, 0-based; entry 0 is "default"; null when none
    uint32_t     groupcount;      // number of groups, "default" included
    ObjGroup*    grouplist;       // newest group first; "default" is created first and so comes last
};

// Temporary per-vertex list node of glmVertexNormals.
struct ObjVertexNode {
    uint32_t       tri;       // 0-based triangle index
    uint8_t        corner;    // which corner of that triangle uses the vertex (0, 1 or 2)
    uint8_t        averaged;  // 1 when the triangle's facet normal went into the shared normal
    ObjVertexNode* next;      // next node of the same vertex; null at the end
};

// A failed read: the complete message lines, and where the wrappers print them.
struct GlmError {
    std::string message;           // one or more lines, each ending in "\n"
    bool        toStdout = false;  // the unknown "v" keyword is reported on standard output
};

// One OBJ or MTL file held in memory.
struct ObjText {
    const char* name;  // file name used in messages
    const char* data;  // file contents; need not end in a NUL
    size_t      size;  // number of bytes in data
};

// Supplies the contents of a material library by its directory-qualified file name; on failure it
// fills error and returns false.
using ObjMtlLoader = std::function<bool(const std::string& fileName, std::string& text, GlmError& error)>;

// Reading. The glmParse/glmLoad functions never end the process: they return null or false with
// the message in error. glmReadOBJ and glmReadMTL print that message and exit with status 1.
ObjModel*   glmReadOBJ(const char* path);
void        glmReadMTL(ObjModel* model, const char* name);
ObjModel*   glmParseOBJ(const char* path, const char* data, size_t size, const ObjMtlLoader& loadMtl,
                        GlmError& error);
bool        glmFirstPass(ObjModel* model, const ObjText& file, const ObjMtlLoader& loadMtl, GlmError& error);
bool        glmFillPass(ObjModel* model, const ObjText& file, GlmError& error);
bool        glmLoadMTL(ObjModel* model, const char* name, const ObjMtlLoader& loadMtl, GlmError& error);
bool        glmParseMTL(ObjModel* model, const ObjText& file, GlmError& error);
bool        glmLoadFile(const std::string& fileName, std::string& text);
ObjMtlLoader glmDiskMtlLoader();
uint32_t    glmFindMaterial(ObjModel* model, const char* name);
ObjGroup*   glmLookupGroup(ObjModel* model, const char* name);
ObjGroup*   glmEnsureGroup(ObjModel* model, const char* name);
std::string glmPathDir(const char* path);
void        glmDelete(ObjModel* model);

// Normalisation and normals.
void  glmUnitVector(float v[3]);
float glmLarger(float a, float b);
float glmAbsValue(float x);
float glmDot(const float u[3], const float w[3]);
void  glmCross(const float u[3], const float w[3], float n[3]);
float glmFitUnitCube(ObjModel* model);
void  glmComputeFacetNormals(ObjModel* model);
void  glmVertexNormals(ObjModel* model, float angle);

// Drawing; needs a current OpenGL context, outside glBegin/glEnd.
void glmDraw(ObjModel* model, unsigned mode);
