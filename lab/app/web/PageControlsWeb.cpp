#include "lab/app/PageControls.h"

#include "engine/Input.h"
#include "lab/scene/LabBobs.h"
#include "lab/scene/LabScene.h"
#include "lab/present/PageState.h"

#include <emscripten/emscripten.h>
#include <string>

namespace {

LabScene* attached = nullptr;

}  // namespace

void attachPageControls(LabScene& scene)
{
    attached = &scene;
}

// The functions the page calls (Module.ccall / cwrap).
extern "C" {

// A key as if pressed on the canvas: the program's own handlers, so that the page's buttons and
// the keys stay in step. `special` selects GLUT's special keys (Page Up is 104, and so on).
EMSCRIPTEN_KEEPALIVE void pendulum_web_key(int key, int special)
{
    if (!attached)
        return;
    if (special)
        onSpecial(key, 0, 0);
    else
        onKeyboard(static_cast<unsigned char>(key), 0, 0);
}

// The lab's state as JSON (see lab/PageState.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pendulum_web_state()
{
    static std::string json;
    json = attached ? pagestate::json(attached->state) : std::string("{}");
    return json.c_str();
}

// A slider's setting: 0 when taken, 1 when refused (unknown name, value out of range).
EMSCRIPTEN_KEEPALIVE int pendulum_web_set(const char* name, double value)
{
    if (!attached || !name || !pagestate::set(attached->state, name, value))
        return 1;
    // as the keys that change the start do: the trails start again
    attached->bobs->clearTrail();
    return 0;
}

}  // extern "C"
