#pragma once
// What must hold for any model the reader accepts, checked after every fuzz input.

#include "glm/glm.h"

namespace glmfuzz {

// Every index inside its array, every group's triangles accounted for, nothing infinite.
void checkModel(const ObjModel& model);

// Fits, computes facet and vertex normals, and checks that none of it is infinite or NaN.
void checkNormals(ObjModel& model);

// Stops the run with a message when a check fails.
void require(bool condition, const char* what);

}  // namespace glmfuzz
