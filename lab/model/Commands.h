#pragma once
#include "lab/model/Settings.h"
#include "pendulum/Methods.h"

#include <string>
#include <vector>

// The lab's commands, written down once: a row per command with its key (or a pair of keys that
// step a setting down and up), the help line, the label of the page's button and what it does.
// The key handler, the help screen, the page's controls and the README's key table are read from
// this table; a test checks that no key is taken twice.
//
// A row per method comes from the method registry, then the lab's own rows, then the keys and
// gestures the engine takes before the lab sees them, which the help lists too.

// GLUT's codes for the special keys the lab names (the model does not include GLUT).
namespace keycode {
constexpr int left = 100, up = 101, right = 102, down = 103, pageUp = 104, pageDown = 105;
}

struct KeyStroke {
    int code = 0;          // a character, or a special key's code; 0: no key (a gesture)
    bool special = false;  // one of GLUT's special keys
    bool operator==(const KeyStroke& o) const { return code == o.code && special == o.special; }
};

// Where the page puts a command's control.
enum class CommandGroup { methods, run, pendulum, view, files, camera };

enum class Act {
    method,      // shows or hides a method
    setting,     // steps a setting: down or up with a pair of keys, the next value with one
    pause,       // pauses or resumes
    stepOnce,    // one step of h while paused
    restart,     // every method from the start
    exportCsv,   // the recorded series as CSV
    exportSection,  // the Poincaré section's points as CSV
    screenshot,  // a PNG of the window
    experiment,  // the whole setup as an experiment file
    resetView,   // the start view and every panel home
    engine,      // the engine's own key: the lab only lists it
    gesture,     // a mouse gesture: listed, no key
};

struct Command {
    std::vector<KeyStroke> keys;  // one; or two, down then up, for a setting's steps
    std::string keyName;          // as the help and the README show it: "z", "[ ]", "Page Up / Down"
    std::string help;             // what it does, one line
    std::vector<std::string> labels;  // the page's button for each key; none: no button
    CommandGroup group = CommandGroup::view;
    Act act = Act::engine;
    SettingId setting = SettingId::methods;  // Act::setting, and the engine's keys the lab follows
    int method = -1;                         // Act::method: the method's row
};

// The table for a method registry (built-ins first, then methods from files).
std::vector<Command> commandTable(const std::vector<MethodInfo>& methods);
// The table for the methods loaded now.
const std::vector<Command>& commands();
// The row of a key and, for a pair, whether it is the up key; nullptr for a key the lab leaves.
const Command* commandFor(const std::vector<Command>& table, KeyStroke key, int* direction = nullptr);

// Every key taken twice in the table (by two methods, a method and a command, a command and one
// of the engine's keys), as "key 'd': Friction ... and Method ...". Empty when none.
std::vector<std::string> keyCollisions(const std::vector<Command>& table);
// A key's name as the help shows it.
std::string keyName(KeyStroke key);
// The key that shows or hides the method (its own, or the spare one a method from a file got);
// "" for none.
std::string methodKeyName(Method method);
