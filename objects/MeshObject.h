#pragma once
#include "scene/SceneObject.h"

#include <GL/gl.h>

struct ObjModel;

// An OBJ model fitted into the cube -1..1 and compiled into a display list; drawing is one call.
class MeshObject : public SceneObject {
public:
    MeshObject();
    ~MeshObject() override;
    MeshObject(const MeshObject&) = delete;
    MeshObject& operator=(const MeshObject&) = delete;

    // Reads the model (a missing OBJ or MTL file ends the process), fits it, computes facet
    // normals and, for an angle above 0 degrees, smoothed corner normals, then compiles the list.
    void load(const char* path, int smoothingAngle);
    void draw() override;

    ObjModel* model = nullptr;
    GLuint list = 0;
};
