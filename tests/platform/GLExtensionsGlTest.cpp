#include "engine/platform/GLExtensions.h"
#include "tests/support/GlTestEnv.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// A resolved pointer is only worth something if calling it reaches the driver: switching the
// active texture unit through it must show in the GL state.
TEST(GLExtensionsGl, ResolvedActiveTextureSwitchesTheUnit)
{
    gltest::resetState();
    using ActiveTexture = void (*)(GLenum);
    const auto activeTexture =
        reinterpret_cast<ActiveTexture>(platform::getGLProcAddress("glActiveTextureARB"));
    ASSERT_NE(activeTexture, nullptr);

    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    ASSERT_GE(units, 2) << "the test needs a second texture unit";

    activeTexture(GL_TEXTURE1_ARB);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE1_ARB);

    activeTexture(GL_TEXTURE0_ARB);
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
    EXPECT_EQ(active, GL_TEXTURE0_ARB);
}

}  // namespace
