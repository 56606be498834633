#pragma once
// A weighted sum of window-sized textures drawn straight into the window in one pass.
#include <GL/gl.h>

namespace webcompat {

// The most textures one sum takes: WebGL promises eight texture units to a fragment shader.
constexpr int maxWeightedTerms = 8;

// Draws into the window's `region` (x, y, width, height) the colour
//   base.rgb + sum of weights[i] * textures[i].rgb, with alpha base.a,
// each texture read at the window pixel it covers (the textures are textureWidth x textureHeight,
// the window's size). The region goes through `viewport` as window coordinates do; the scissor
// test and colour mask apply as they are set, and the caller has switched off blending and the
// depth, stencil and other tests. False, with nothing drawn, for a count above maxWeightedTerms
// or where WebGL would not build the shader.
bool drawWeightedSum(const GLuint* textures, const float* weights, int n, const float base[4],
                     const GLint region[4], const GLint viewport[4], int textureWidth,
                     int textureHeight);

}  // namespace webcompat
