#include "engine/platform/QuestionBox.h"

#include <emscripten/emscripten.h>

namespace {

// The page's own dialog (window.pendulumAsk, a promise of true for Yes), else the browser's.
// The program waits for the answer as it waits for the desktop's dialog.
EM_ASYNC_JS(int, askInPage, (const char* caption, const char* text), {
    const title = UTF8ToString(caption);
    const body = UTF8ToString(text);
    let yes = false;
    if (typeof window !== 'undefined' && window.pendulumAsk)
        yes = await window.pendulumAsk(title, body);
    else if (typeof window !== 'undefined' && window.confirm)
        yes = window.confirm(body);
    return yes ? 1 : 0;
});

}  // namespace

namespace platform {

bool askYesNo(const char* caption, const char* text)
{
    return askInPage(caption, text) != 0;
}

}  // namespace platform
