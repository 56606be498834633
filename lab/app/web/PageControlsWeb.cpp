#include "lab/app/PageControls.h"

#include "engine/Input.h"
#include "lab/model/Experiment.h"
#include "lab/model/ExperimentLink.h"
#include "lab/scene/LabScene.h"
#include "lab/present/MethodEditor.h"
#include "lab/present/PageState.h"

#include <emscripten/emscripten.h>
#include <string>

namespace {

LabScene* attached = nullptr;
// the page's "Your method" editor: the text each method was last added from
MethodEditor editor;
std::string started = "{}";  // pagestate::start of what the lab started in

}  // namespace

void attachPageControls(LabScene& scene, const Experiment& start, const std::string& linkProblem)
{
    attached = &scene;
    started = pagestate::start(start, linkProblem);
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

// The lab's state as JSON (see lab/present/PageState.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pendulum_web_state()
{
    static std::string json;
    json = attached ? pagestate::json(attached->model) : std::string("{}");
    return json.c_str();
}

// The settings and commands tables as JSON, for the page's controls; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pendulum_web_tables()
{
    static std::string json;
    json = pagestate::tables();
    return json.c_str();
}

// The lab's setup now as the fragment of the page's address (lab/model/ExperimentLink.h), which the
// page keeps its address at; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* pendulum_web_link()
{
    static std::string link;
    link = attached ? experimentLink(experimentOf(attached->model)) : std::string();
    return link.c_str();
}

// What the lab started in, as JSON (pagestate::start): the lesson's texts, and why the link it was
// opened with was not taken.
EMSCRIPTEN_KEEPALIVE const char* pendulum_web_start()
{
    return started.c_str();
}

// A control's setting, through the model's one entry point as a key's: 0 when taken, 1 when
// refused (unknown name, a value the setting does not take).
EMSCRIPTEN_KEEPALIVE int pendulum_web_set(const char* name, double value)
{
    return attached && name && pagestate::set(attached->model, name, value) ? 0 : 1;
}

// A method file's text from the page's editor: added to the lab, shown beside the others (every
// run anew), or what is wrong with it line by line, as JSON (pagestate::methodAdded); valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* pendulum_web_add_method(const char* text)
{
    static std::string json;
    json = pagestate::methodAdded(attached && text ? editor.add(attached->model, text)
                                                   : MethodEditor::Outcome{false, "", {{1, "the lab has not started"}}, {}});
    return json.c_str();
}

}  // extern "C"
