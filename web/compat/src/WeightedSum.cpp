// A weighted sum of window-sized textures drawn straight into the window, in one pass of a shader
// of the layer's own: what the accumulation buffer's read gives when its content is still a clear
// and kept copies (see Accum.cpp). The shader is WebGL's, beside the emulation's programs, so the
// emulation's drawing state is set aside first and what this changes is put back after.
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/WeightedSum.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, webcompat_weighted_sum, (const unsigned* textures, const float* weights, int n,
                                     const float* base, int x, int y, int width, int height,
                                     const int* viewport, int textureWidth, int textureHeight), {
    var gl = GLctx;
    // programs belong to the context they were made in
    var programs = gl.webcompatWeightedSum || (gl.webcompatWeightedSum = {});
    var p = programs[n];
    if (p === undefined) {
        var compile = function(type, source) {
            var shader = gl.createShader(type);
            gl.shaderSource(shader, source);
            gl.compileShader(shader);
            return shader;
        };
        var terms = "";
        for (var i = 0; i < n; ++i)
            terms += 'c += u_weight[' + i + '] * texture2D(u_copy[' + i + '], uv).rgb;\n';
        var vertex = 'attribute vec2 a_corner; uniform vec4 u_rect; uniform vec4 u_viewport;\n' +
            'void main() { vec2 p = mix(u_rect.xy, u_rect.zw, a_corner);\n' +
            'gl_Position = vec4((p - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0, 0.0, 1.0); }';
        var fragment = '#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\n' +
            'precision mediump float;\n#endif\n' +
            (n > 0 ? 'uniform sampler2D u_copy[' + n + ']; uniform float u_weight[' + n + '];\n' : "") +
            'uniform vec4 u_base; uniform vec2 u_size;\n' +
            'void main() { vec2 uv = gl_FragCoord.xy / u_size; vec3 c = u_base.rgb;\n' + terms +
            'gl_FragColor = vec4(c, u_base.a); }';
        var program = gl.createProgram();
        gl.attachShader(program, compile(gl.VERTEX_SHADER, vertex));
        gl.attachShader(program, compile(gl.FRAGMENT_SHADER, fragment));
        gl.bindAttribLocation(program, 0, 'a_corner');
        gl.linkProgram(program);
        if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
            err('weighted sum: ' + gl.getProgramInfoLog(program));
            programs[n] = null;
            return 0;
        }
        var buffer = gl.createBuffer();
        gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
        gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
        p = programs[n] = {
            program: program, buffer: buffer,
            rect: gl.getUniformLocation(program, 'u_rect'),
            viewport: gl.getUniformLocation(program, 'u_viewport'),
            base: gl.getUniformLocation(program, 'u_base'),
            size: gl.getUniformLocation(program, 'u_size'),
            copies: n > 0 ? gl.getUniformLocation(program, 'u_copy') : null,
            weights: n > 0 ? gl.getUniformLocation(program, 'u_weight') : null,
        };
        gl.useProgram(program);
        var units = [];
        for (var i = 0; i < n; ++i) units.push(i);
        if (n > 0) gl.uniform1iv(p.copies, units);
        gl.useProgram(null);
    }
    if (!p) return 0;
    // The emulation leaves its last program and vertex arrays in place for the next draw: put them
    // away as it would itself, so that its next draw sets them up again.
    if (GLImmediate.lastRenderer) GLImmediate.lastRenderer.cleanup();
    GLImmediate.fixedFunctionProgram = 0;

    var activeBefore = gl.getParameter(gl.ACTIVE_TEXTURE);
    var boundBefore = [];
    for (var i = 0; i < n; ++i) {
        gl.activeTexture(gl.TEXTURE0 + i);
        boundBefore.push(gl.getParameter(gl.TEXTURE_BINDING_2D));
        gl.bindTexture(gl.TEXTURE_2D, GL.textures[HEAPU32[(textures >> 2) + i]]);
    }
    gl.useProgram(p.program);
    gl.uniform4f(p.rect, x, y, x + width, y + height);
    gl.uniform4f(p.viewport, HEAP32[viewport >> 2], HEAP32[(viewport >> 2) + 1],
                 HEAP32[(viewport >> 2) + 2], HEAP32[(viewport >> 2) + 3]);
    gl.uniform4f(p.base, HEAPF32[base >> 2], HEAPF32[(base >> 2) + 1], HEAPF32[(base >> 2) + 2],
                 HEAPF32[(base >> 2) + 3]);
    gl.uniform2f(p.size, textureWidth, textureHeight);
    if (n > 0) gl.uniform1fv(p.weights, HEAPF32.subarray(weights >> 2, (weights >> 2) + n));
    gl.bindBuffer(gl.ARRAY_BUFFER, p.buffer);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    gl.disableVertexAttribArray(0);
    gl.bindBuffer(gl.ARRAY_BUFFER, GL.buffers[GLctx.currentArrayBufferBinding] || null);
    gl.useProgram(null);
    for (var i = n - 1; i >= 0; --i) {
        gl.activeTexture(gl.TEXTURE0 + i);
        gl.bindTexture(gl.TEXTURE_2D, boundBefore[i]);
    }
    gl.activeTexture(activeBefore);
    return 1;
});
// clang-format on

namespace webcompat {

bool drawWeightedSum(const GLuint* textures, const float* weights, int n, const float base[4],
                     const GLint region[4], const GLint viewport[4], int textureWidth,
                     int textureHeight)
{
    if (n < 0 || n > maxWeightedTerms)
        return false;
    return webcompat_weighted_sum(textures, weights, n, base, region[0], region[1], region[2], region[3],
                           viewport, textureWidth, textureHeight) != 0;
}

}  // namespace webcompat
