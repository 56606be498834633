#include "engine/platform/GLExtensions.h"

#include <gtest/gtest.h>

namespace {

// GLX resolves entry points without a context, so this needs no display. The loader promises
// nothing about unknown names (GLX may hand out a stub), so only known names are checked.
TEST(GLExtensions, ResolvesTheMultitextureEntryPoints)
{
    const char* names[] = {"glMultiTexCoord1fARB", "glMultiTexCoord2fARB", "glMultiTexCoord3fARB",
                           "glMultiTexCoord4fARB", "glActiveTextureARB", "glClientActiveTextureARB"};
    for (const char* name : names)
        EXPECT_NE(platform::getGLProcAddress(name), nullptr) << name;
}

TEST(GLExtensions, NullNameResolvesToNothing)
{
    EXPECT_EQ(platform::getGLProcAddress(nullptr), nullptr);
}

}  // namespace
