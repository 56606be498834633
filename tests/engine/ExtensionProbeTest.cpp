/*
 * Checks that countExtension counts only blank-separated tokens equal to the whole name, across
 * empty lists, prefixes, suffixes, doubled blanks and repeated entries.
 */
#include "engine/ExtensionProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtensionProbe, CountsWholeTokensOnly)
{
    struct Case {
        const char* name;
        const char* extensions;
        int matches;
    } cases[] = {
        {"empty string", "", 0},
        {"alone", "GL_ARB_multitexture", 1},
        {"among others", "GL_EXT_abgr GL_ARB_multitexture GL_EXT_bgra", 1},
        {"trailing blank", "GL_EXT_abgr GL_ARB_multitexture ", 1},
        {"only as the start of a longer token", "GL_ARB_multitexture_extra GL_EXT_bgra", 0},
        {"only as the end of a longer token", "XGL_ARB_multitexture", 0},
        {"double blank", "GL_EXT_abgr  GL_ARB_multitexture", 1},
        {"listed twice", "GL_ARB_multitexture GL_ARB_multitexture", 2},
        {"shorter prefix", "GL_ARB_multitextur", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name listed twice counts twice, so the result is a count and not a yes-or-no answer.
        EXPECT_EQ(countExtension(c.extensions, "GL_ARB_multitexture"), c.matches);
    }
}

}  // namespace
