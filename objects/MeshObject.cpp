/*
 * Loads an OBJ model once and keeps it as a display list. load must run with a GL context current
 * and before draw; the destructor frees both the model and the list.
 */
#include "objects/MeshObject.h"

#include "glm/glm.h"

#include <iostream>

MeshObject::MeshObject() = default;

MeshObject::~MeshObject()
{
    glmDelete(model);
    // List 0 means load never ran, so there is nothing to delete.
    if (list != 0)
        glDeleteLists(list, 1);
}

void MeshObject::load(const char* path, int smoothingAngle)
{
    std::cout << "Loading mesh file " << path << " ..." << std::flush;
    model = glmReadOBJ(path);
    glmFitUnitCube(model);
    glmComputeFacetNormals(model);
    if (smoothingAngle > 0)
        glmVertexNormals(model, static_cast<float>(smoothingAngle));
    std::cout << "done" << std::endl;

    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
        glPushMatrix();
            // Smooth normals, texture coordinates and materials are recorded into the list.
            glmDraw(model, GLM_RENDER_SMOOTH | GLM_RENDER_TEXTURE | GLM_RENDER_MATERIAL);
        glPopMatrix();
    glEndList();
}

void MeshObject::draw()
{
    glCallList(list);
    // The list's materials switched colour tracking off; the rest of the scene relies on it.
    glEnable(GL_COLOR_MATERIAL);
}
