/*
 * Builds the lab's command table and answers questions about it: lookup by key, collisions and key
 * names. The table holds one row per registered method, with its own key or a spare one, followed
 * by the lab's fixed rows. commands() caches the table and rebuilds it when
 * methodRegistryRevision() changes, so the rows behind its reference change after a method is
 * added. commandFor scans rows in order, so the first row holding a key wins. keyCollisions lists
 * the duplicates that this ordering would hide.
 */
#include "lab/model/Commands.h"

#include <algorithm>
#include <cstdio>

namespace {

KeyStroke key(char c)
{
    // Going through unsigned char keeps characters above 127 as positive codes rather than
    // sign-extended negatives where char is signed.
    return {static_cast<unsigned char>(c), false};
}

KeyStroke special(int code)
{
    return {code, true};
}

// Only Act::setting rows and the engine rows the lab follows need `id`; the others leave the
// default. commandTable sets `method` afterwards, and only on method rows.
Command row(std::vector<KeyStroke> keys, std::string name, std::string help, std::vector<std::string> labels,
            CommandGroup group, Act act, SettingId id = SettingId::methods)
{
    Command c;
    c.keys = std::move(keys);
    c.keyName = std::move(name);
    c.help = std::move(help);
    c.labels = std::move(labels);
    c.group = group;
    c.act = act;
    c.setting = id;
    return c;
}

// The lab's own rows and the engine's, in the order the help lists them.
std::vector<Command> ownRows()
{
    using G = CommandGroup;
    // clang-format off
    return {
        row({key('t')}, "t", "the exact motion (show / hide)", {"Exact motion"}, G::methods, Act::setting, SettingId::truth),
        row({key('d')}, "d", "friction: 0, 0.05, 0.2, 0.5 1/s", {"Friction"}, G::pendulum, Act::setting, SettingId::friction),
        row({key('n')}, "n", "drive on / off (a chaotic regime)", {"Drive"}, G::pendulum, Act::setting, SettingId::drive),
        row({key('P')}, "P", "Poincaré section with the drive: over the paths, alone, off", {"Poincaré section"}, G::view, Act::setting, SettingId::section),
        row({key('S')}, "S", "stability regions and each method's h lambda now", {"Stability"}, G::view, Act::setting, SettingId::stability),
        row({key('A')}, "A", "area cloud: 300 start states per method", {"Area cloud"}, G::pendulum, Act::setting, SettingId::cloud),
        row({key(' ')}, "space", "pause / resume", {"Pause"}, G::run, Act::pause),
        row({key('.')}, ".", "one step while paused", {"Step"}, G::run, Act::stepOnce),
        row({key('r')}, "r", "restart from the start angle", {"Restart"}, G::run, Act::restart),
        row({key('['), key(']')}, "[ ]", "halve / double the step h", {}, G::run, Act::setting, SettingId::stepSize),
        row({key('-'), key('=')}, "- =", "half / double speed", {}, G::run, Act::setting, SettingId::speed),
        row({special(keycode::pageDown), special(keycode::pageUp)}, "Page Up / Down", "swing 5° wider / narrower", {},
            G::pendulum, Act::setting, SettingId::amplitude),
        row({}, "drag a bob", "set the start angle", {}, G::pendulum, Act::gesture),
        row({key('G')}, "G", "gravity: Earth, Moon, Mars, Jupiter", {}, G::pendulum, Act::setting, SettingId::gravity),
        row({key('{'), key('}')}, "{ }", "rod 0.5 m shorter / longer", {}, G::pendulum, Act::setting, SettingId::length),
        row({key('('), key(')')}, "( )", "Dormand-Prince tolerance / 10, x 10", {}, G::pendulum, Act::setting, SettingId::tolerance),
        row({key('y')}, "y", "error chart: linear / logarithmic", {"Log chart"}, G::view, Act::setting, SettingId::logarithmic),
        row({key('C')}, "C", "chart: energy error, angle, angle error", {"Chart"}, G::view, Act::setting, SettingId::chart),
        row({key('e')}, "e", "write the series as CSV", {"CSV"}, G::files, Act::exportCsv),
        row({key('E')}, "E", "write the Poincaré section's points as CSV", {"Section CSV"}, G::files, Act::exportSection),
        row({key('i')}, "i", "write a PNG screenshot", {"PNG"}, G::files, Act::screenshot),
        row({key('X')}, "X", "write the setup as an experiment (TOML)", {"Experiment"}, G::files, Act::experiment),
        row({key('b')}, "b", "back to the start view and panels", {"Reset view"}, G::camera, Act::resetView),
        row({key('m')}, "m", "motion blur", {"Blur"}, G::view, Act::setting, SettingId::blur),
        row({key('v')}, "v", "velocity arrows", {"Arrows"}, G::view, Act::setting, SettingId::arrows),
        row({key('H')}, "H", "high contrast for a projector / normal", {"Theme"}, G::view, Act::setting, SettingId::theme),
        row({key('s')}, "s", "stencil shadows", {"Shadows"}, G::view, Act::engine, SettingId::shadows),
        row({key('p')}, "p", "platform", {"Platform"}, G::view, Act::engine),
        row({key('o')}, "o", "axes", {"Axes"}, G::view, Act::engine),
        row({key('0'), key('1')}, "0 / 1", "orbit view / top view", {"Orbit view", "Top view"}, G::camera, Act::engine),
        row({special(keycode::up), special(keycode::down), special(keycode::left), special(keycode::right)},
            "arrows", "move the camera", {}, G::camera, Act::engine),
        row({key('2'), key('3'), key('w')}, "2 3 w", "turn the camera left, right, up", {}, G::camera, Act::engine),
        row({key('g')}, "g", "full screen on / off", {}, G::camera, Act::engine),
        row({}, "drag", "turn the view; move a panel", {}, G::camera, Act::gesture),
        row({key('V')}, "V", "panels: all, or chart, phase or numbers alone", {"Panels"}, G::view,
            Act::setting, SettingId::panels),
        row({key('<'), key('>')}, "< >", "smaller / larger text", {"Smaller text", "Larger text"}, G::view,
            Act::setting, SettingId::textSize),
        row({key('h')}, "h", "this help", {"Keys"}, G::view, Act::setting, SettingId::help),
        row({key('q')}, "q", "quit", {}, G::camera, Act::engine),
    };
    // clang-format on
}

}  // namespace

std::string keyName(KeyStroke k)
{
    // Special keys are named from the keycode constants; any other special code falls back to its
    // number.
    if (k.special) {
        switch (k.code) {
        case keycode::left: return "Left";
        case keycode::up: return "Up";
        case keycode::right: return "Right";
        case keycode::down: return "Down";
        case keycode::pageUp: return "Page Up";
        case keycode::pageDown: return "Page Down";
        default: return "special key " + std::to_string(k.code);
        }
    }
    if (k.code == ' ')
        return "space";
    // Printable ASCII other than space is its own name. Control characters, DEL and codes above
    // 126 are printed in hex, e.g. code 9 gives "0x09".
    if (k.code > ' ' && k.code < 127)
        return std::string(1, static_cast<char>(k.code));
    char text[16];
    // Any int code fits: "0x", at most 8 hex digits and the terminator take 11 bytes.
    std::snprintf(text, sizeof text, "0x%02x", k.code);
    return text;
}

std::vector<Command> commandTable(const std::vector<MethodInfo>& methods)
{
    // Methods from files have no key of their own: each takes the first key of this list that
    // nothing else takes, in the order they were loaded.
    static const char spare[] = "456789BDFIJLMORTUWYZ";
    // taken starts with every fixed row's keys and every method's own labKey, so no spare key is
    // handed out that a fixed row or a later method already claims.
    std::vector<Command> own = ownRows();
    std::vector<KeyStroke> taken;
    for (const Command& c : own)
        taken.insert(taken.end(), c.keys.begin(), c.keys.end());
    for (const MethodInfo& m : methods)
        if (m.labKey != 0)
            taken.push_back(key(m.labKey));
    const auto free = [&taken](KeyStroke k) { return std::find(taken.begin(), taken.end(), k) == taken.end(); };
    const char* next = spare;

    std::vector<Command> table;
    for (const MethodInfo& m : methods) {
        std::vector<KeyStroke> keys;
        if (m.labKey != 0) {
            keys.push_back(key(m.labKey));
        } else {
            // next only moves forward across methods, so each spare is given at most once and in
            // list order; if '4' is some method's labKey, the first keyless method gets '5'.
            while (*next && !free(key(*next)))
                ++next;
            // When the spares run out, keys stays empty: the row gets an empty keyName and
            // commandFor never matches it, but its label still gives it a button.
            if (*next) {
                keys.push_back(key(*next));
                taken.push_back(keys.back());
                ++next;
            }
        }
        // (a method past the spare keys keeps its button on the page)
        Command c = row(keys, keys.empty() ? std::string() : keyName(keys.front()),
                        std::string(m.title) + " (show / hide)", {m.title}, CommandGroup::methods, Act::method);
        // The registry index, which methodKeyName matches against Method::index().
        c.method = m.method.index();
        table.push_back(std::move(c));
    }
    // Method rows come first, so a method labKey that equals a fixed row's key wins in commandFor;
    // keyCollisions reports that pair.
    for (Command& c : own)
        table.push_back(std::move(c));
    return table;
}

const std::vector<Command>& commands()
{
    // made again whenever a method is added or replaced
    static std::vector<Command> table;
    static long madeFor = -1;
    // madeFor starts at -1, so the first call builds the table unless the registry's revision is
    // itself -1.
    if (madeFor != methodRegistryRevision()) {
        const auto& methods = allMethods();
        // Reassigning table can move its rows, so a pointer from commandFor into it must not be
        // held across a rebuild.
        table = commandTable(std::vector<MethodInfo>(methods.begin(), methods.end()));
        madeFor = methodRegistryRevision();
    }
    return table;
}

const Command* commandFor(const std::vector<Command>& table, KeyStroke k, int* direction)
{
    for (const Command& c : table)
        for (size_t i = 0; i < c.keys.size(); ++i)
            if (c.keys[i] == k) {
                if (direction)
                    *direction = c.keys.size() == 2 && i == 1 ? 1 : -1;
                return &c;
            }
    return nullptr;
}

std::vector<std::string> keyCollisions(const std::vector<Command>& table)
{
    std::vector<std::string> found;
    // Each key is compared only with the keys of later rows, so a pair of rows is reported once
    // per key they share; a row repeating its own key is not reported.
    for (size_t a = 0; a < table.size(); ++a)
        for (const KeyStroke& k : table[a].keys)
            for (size_t b = a + 1; b < table.size(); ++b)
                for (const KeyStroke& other : table[b].keys)
                    if (k == other)
                        found.push_back("key '" + keyName(k) + "': " + table[a].help + " and " + table[b].help);
    return found;
}

std::string methodKeyName(Method method)
{
    // Goes through commands(), so it may rebuild the table. It returns "" both when no row matches
    // and when the method got no spare key.
    for (const Command& c : commands())
        if (c.act == Act::method && c.method == method.index())
            return c.keyName;
    return "";
}
