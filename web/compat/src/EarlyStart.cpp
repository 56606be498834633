/*
 * Keeps, on the page's WebGL context, a count of draws in the current frame and the draw after
 * which to start the browser's renderer. The first call for a context wraps that context's
 * drawArrays and drawElements so that each call also counts itself; each later call only resets
 * the count and the threshold. frameBegins is the C++ entry to it, called at the start of every
 * frame.
 */
#define WEBCOMPAT_IMPLEMENTATION
#include "web/compat/src/EarlyStart.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, webcompat_frame_begins, (int draws), {
    var gl = GLctx;
    if (!gl)
        return;
    var start = gl.webcompatEarlyStart;
    if (!start) {
        // State hangs on the context object itself, so the wrappers are installed once per
        // context. A threshold of 0 never fires, because the count is raised before it is
        // compared.
        start = gl.webcompatEarlyStart = { draws: 0, after: 0, pixel: null };
        var startRenderer = function() {
            // only over the window: the layer's own framebuffers hold other formats
            if (gl.getParameter(gl.FRAMEBUFFER_BINDING) !== null)
                return;
            gl.flush();
            var bound = gl.getParameter(gl.TEXTURE_BINDING_2D);
            // The one-pixel target texture is made on first use and then reused in every later
            // frame.
            if (!start.pixel) {
                start.pixel = gl.createTexture();
                gl.bindTexture(gl.TEXTURE_2D, start.pixel);
                gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
            } else {
                gl.bindTexture(gl.TEXTURE_2D, start.pixel);
            }
            // Copies the window's bottom-left pixel.
            gl.copyTexSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 0, 0, 1, 1);
            gl.bindTexture(gl.TEXTURE_2D, bound);
        };
        var counted = function(draw) {
            return function() {
                draw.apply(gl, arguments);
                // Only the draw that reaches the threshold exactly fires, so this runs at most
                // once a frame.
                if (++start.draws === start.after)
                    startRenderer();
            };
        };
        gl.drawArrays = counted(gl.drawArrays);
        gl.drawElements = counted(gl.drawElements);
    }
    start.draws = 0;
    start.after = draws;
});
// clang-format on

namespace webcompat {

void frameBegins(int draws)
{
    webcompat_frame_begins(draws);
}

}  // namespace webcompat
