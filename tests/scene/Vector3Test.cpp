/*
 * Tests for Vector3's free functions and operators: normalize, cross, dot, the arithmetic
 * operators and stream output. expectVector compares the three components within the given
 * tolerance, and a tolerance of 0 demands exact equality.
 */
#include "scene/Vector3.h"
#include "tests/support/ExpectVector.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(Vector3, NormalizeLeavesZeroVectorAndScalesOthersToUnitLength)
{
    Vector3 zero;
    normalize(zero);
    // A zero-length vector stays zero rather than being divided by its length.
    expectVector(zero, 0, 0, 0, 0);

    // A 3-4-5 triangle: the length is 5, so the unit vector is (0.6, 0, 0.8).
    Vector3 v{3, 0, 4};
    normalize(v);
    // one float rounding of 0.6 and 0.8
    expectVector(v, 0.6f, 0.0f, 0.8f, 1e-7f);
}

TEST(Vector3, CrossIsRightHanded)
{
    struct Case {
        const char* name;
        Vector3 a, b, expected;
    } cases[] = {
        {"x cross y", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"view cross right", {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {"y cross x", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For example, (0,0,-1) × (1,0,0): y = (-1)(1) - (0)(0) = -1, and x and z are 0.
        expectVector(cross(c.a, c.b), c.expected.x, c.expected.y, c.expected.z, 0);
    }
}

TEST(Vector3, ArithmeticRoundsEachComponentToFloat)
{
    const Vector3 v{1.0f, 2.0f, 3.0f};
    // 1/3 formed in double, product rounded once to float
    const Vector3 third = v / 3.0;
    EXPECT_EQ(third.x, static_cast<float>(1.0 * (1.0 / 3.0)));
    EXPECT_EQ(third.z, static_cast<float>(3.0 * (1.0 / 3.0)));
    // 3 + 1e-8 rounds back to exactly 3.0f, so the z component compares equal with no tolerance.
    const Vector3 sum = v + Vector3{0.5f, -2.0f, 1e-8f};
    expectVector(sum, 1.5f, 0.0f, 3.0f, 0);
    expectVector(v - v, 0, 0, 0, 0);
    expectVector(2.0 * v, 2, 4, 6, 0);
    // 1·4 + 2·5 + 3·6 = 32.
    EXPECT_DOUBLE_EQ(dot(v, Vector3{4, 5, 6}), 32.0);
}

TEST(Vector3, StreamsAsParenthesisedTripleAndEndsTheLine)
{
    std::ostringstream out;
    out << Vector3{1.0f, 2.5f, -3.0f};
    // The output ends with a newline as well as the closing parenthesis.
    EXPECT_EQ(out.str(), "(1,2.5,-3)\n");
}

}  // namespace
