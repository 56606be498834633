#pragma once
#include "scene/Vector3.h"

#include <gtest/gtest.h>

// Each component of v within `tolerance` of (x, y, z).
inline void expectVector(const Vector3& v, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}
