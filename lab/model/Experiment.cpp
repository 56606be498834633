/*
 * Reads, writes and applies experiment documents in TOML. parseExperiment starts from
 * defaultExperiment(), and Reader overlays each top-level key in line order, stopping at the first
 * fault. A fault empties the result and drops its warnings. The shown-method names are checked
 * only after every [[method]] is read, so they may name those methods wherever the tables stand.
 * experimentText writes the settings rows, the shown list and each loaded method in the same form.
 * applyExperiment adds the methods to a LabModel, then applies the settings and the shown set.
 */
#include "lab/model/Experiment.h"

#include "pendulum/MethodFile.h"
#include "pendulum/MethodTable.h"
#include "pendulum/Methods.h"
#include "pendulum/TomlInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using tomlinput::inQuotes;
using tomlinput::lineOf;

// A fault: the line it stands on and what is wrong. The reader stops at the first.
struct Fault {
    int line = 1;
    std::string what;
};

bool knownMethod(const std::string& name, const std::vector<MethodDefinition>& own)
{
    // A built-in or already loaded method counts, and so does one defined in this document.
    if (findMethod(name))
        return true;
    for (const MethodDefinition& d : own)
        if (d.name == name)
            return true;
    return false;
}

// Names and values of one document, read in the order they stand.
class Reader {
public:
    Reader(const toml::table& root, const std::string& path, ExperimentRead& result)
        : root(root), path(path), result(result)
    {
    }

    bool read(Fault& fault)
    {
        this->fault = &fault;
        std::vector<std::pair<int, std::string>> keys;
        // Keys are sorted by line so that they are read, and the first fault is found, in the
        // document's order rather than the table's iteration order.
        for (auto&& [key, node] : root)
            keys.emplace_back(lineOf(node), std::string(key.str()));
        std::sort(keys.begin(), keys.end());
        for (const auto& [line, key] : keys)
            if (!readKey(key, *root.get(key)))
                return false;
        // Runs only after every key, once every [[method]] of the document is known.
        return checkShown();
    }

private:
    Experiment& experiment() { return result.experiment; }

    bool fail(int line, const std::string& what)
    {
        *fault = {line, what};
        return false;
    }

    bool readKey(const std::string& key, const toml::node& node)
    {
        if (key == "title")
            return readText(key, node, maxExperimentTitleBytes, false, experiment().title);
        if (key == "look-at")
            return readText(key, node, maxExperimentTextBytes, true, experiment().lookAt);
        if (key == "question")
            return readText(key, node, maxExperimentTextBytes, true, experiment().question);
        if (key == "method")
            return readMethods(node);
        // Any other key must name a row of the settings table; the method-set row takes a list
        // rather than a value.
        const Setting* row = findSetting(key);
        if (!row)
            return fail(lineOf(node), "unknown setting " + inQuotes(key));
        if (row->kind == SettingKind::methodSet)
            return readShown(key, node);
        return readSetting(*row, node);
    }

    bool readText(const std::string& key, const toml::node& node, std::size_t most, bool lines, std::string& text)
    {
        const auto* s = node.as_string();
        if (!s)
            return fail(lineOf(node), key + " must be a string");
        text = tomlinput::restored(s->get());
        // The limit counts the bytes of the restored text.
        if (text.size() > most)
            return fail(lineOf(node), key + " has " + std::to_string(text.size()) + " bytes: at most " +
                                          std::to_string(most));
        for (char c : text)
            if ((static_cast<unsigned char>(c) < 0x20 && !(lines && c == '\n')) || c == 0x7f)
                return fail(lineOf(node), key + (lines ? " holds a control character other than a line break"
                                                       : " holds a control character or a line break"));
        return true;
    }

    bool readShown(const std::string& key, const toml::node& node)
    {
        const auto* list = node.as_array();
        if (!list)
            return fail(lineOf(node), key + " must be a list of the methods' names, such as [\"euler\", \"rk4\"]");
        // A list longer than the built-ins plus the most loaded methods is refused before any name
        // is read.
        if (list->size() > static_cast<std::size_t>(maxLoadedMethods) + static_cast<std::size_t>(builtinMethodCount))
            return fail(lineOf(node), key + " names more methods than the lab holds");
        // shownLine marks the list as given. Even an empty list then replaces the default shown
        // set, leaving nothing shown.
        shownLine = lineOf(node);
        experiment().shown.clear();
        for (const toml::node& item : *list) {
            const auto* name = item.as_string();
            if (!name)
                return fail(lineOf(item), key + " must be a list of the methods' names, such as [\"euler\", \"rk4\"]");
            // Names are only collected here; checkShown resolves them later.
            shownNames.emplace_back(lineOf(item), name->get());
        }
        return true;
    }

    bool readSetting(const Setting& row, const toml::node& node)
    {
        const int line = lineOf(node);
        double value = 0.0;
        std::string written;
        if (const auto* b = node.as_boolean()) {
            written = b->get() ? "true" : "false";
            // a choice that was once a toggle (the Poincaré section: off, on, alone) still takes
            // the files written then, true as its "on" and false as its "off"
            const bool onOff = row.kind == SettingKind::toggle ||
                               (row.kind == SettingKind::choice && parseSettingValue(row, written == "true" ? "on" : "off", value));
            if (!onOff)
                return fail(line, std::string(row.name) + " = " + written + ": " + row.label + " takes " +
                                      valuesTaken(row));
            if (row.kind == SettingKind::toggle)
                value = b->get() ? 1.0 : 0.0;
        } else if (node.is_integer() || node.is_floating_point()) {
            // A number that cannot be converted becomes NaN and goes to accepts like any other
            // value, as does a string that does not parse.
            value = node.value<double>().value_or(NAN);
            written = tomlinput::number(value);
        } else if (const auto* s = node.as_string()) {
            written = inQuotes(s->get());
            if (!parseSettingValue(row, tomlinput::restored(s->get()), value))
                value = NAN;
        } else {
            return fail(line, std::string(row.name) + " must be a number, true or false, or a name in quotes");
        }
        if (!accepts(row, value))
            return fail(line, std::string(row.name) + " = " + written + ": " + row.label + " takes " + valuesTaken(row));
        // Only the entry that the defaults already hold for this row is updated, with its
        // canonical value.
        for (LabModel::Change& c : experiment().settings)
            if (c.id == row.id)
                c.value = canonical(row, value);
        return true;
    }

    bool readMethods(const toml::node& node)
    {
        const auto* tables = node.as_array();
        // Must be an array of tables, as [[method]] writes.
        if (!tables || !tables->is_array_of_tables())
            return fail(lineOf(node), "method must be tables [[method]], each a method file's fields");
        // The fault is placed on the first table past the limit, the one at index
        // maxMethodsFromFiles.
        if (tables->size() > static_cast<std::size_t>(LabModel::maxMethodsFromFiles))
            return fail(lineOf(*tables->get(static_cast<std::size_t>(LabModel::maxMethodsFromFiles))),
                        "more than " + std::to_string(LabModel::maxMethodsFromFiles) + " methods from files");
        for (const toml::node& item : *tables) {
            // is_array_of_tables was checked above, so every item is a table.
            const toml::table& table = *item.as_table();
            MethodFileResult method = readMethodTable(table, path, lineOf(table));
            if (!method.ok()) {
                // the method's reader names the file and the line itself
                *fault = {0, method.error};
                return false;
            }
            // A name already defined earlier in this document is refused at the later table's name
            // line.
            for (const MethodDefinition& d : experiment().methods)
                if (d.name == method.definition.name)
                    return fail(method.nameLine, "a second method named " + inQuotes(d.name));
            experiment().methods.push_back(method.definition);
            // These warnings are kept only if the whole document reads without a fault.
            result.warnings.insert(result.warnings.end(), method.warnings.begin(), method.warnings.end());
        }
        return true;
    }

    // The names of the methods shown, once every method of the document is known.
    bool checkShown()
    {
        // No list given: the default's shown methods stay, and every method of the document is
        // added after them.
        if (shownLine == 0) {
            // none named: the lab's own choice and every method of the document
            for (const MethodDefinition& d : experiment().methods)
                experiment().shown.push_back(d.name);
            return true;
        }
        for (const auto& [line, name] : shownNames) {
            if (!knownMethod(name, experiment().methods))
                return fail(line, "methods: unknown method " + inQuotes(name) +
                                      " (a built-in, a method loaded from a file, or a [[method]] of this file)");
            // A name listed twice is kept once, in the order it was first named.
            if (std::find(experiment().shown.begin(), experiment().shown.end(), name) == experiment().shown.end())
                experiment().shown.push_back(name);
        }
        return true;
    }

    const toml::table& root;
    const std::string& path;
    ExperimentRead& result;
    Fault* fault = nullptr;
    int shownLine = 0;
    std::vector<std::pair<int, std::string>> shownNames;
};

// The value as the document writes it: true or false, a choice's name in quotes, or a number.
std::string valueText(const Setting& row, double value)
{
    if (row.kind == SettingKind::toggle)
        return value != 0.0 ? "true" : "false";
    std::string text = settingValueText(row, value);
    // A choice is quoted only when its text differs from the plain number, so a choice whose text
    // is that number stays unquoted.
    if (row.kind == SettingKind::choice && text != tomlinput::number(value))
        return tomlinput::basicString(text);
    return text;
}

}  // namespace

Experiment defaultExperiment()
{
    // Each setting comes from the default settings and a default view. A method is named as shown
    // only if its index falls within settings.shown and its flag is set.
    const LabSettings settings = defaultSettings();
    const ViewOptions view;
    Experiment e;
    for (const Setting& row : settingsTable())
        if (row.kind != SettingKind::methodSet)
            e.settings.push_back({row.id, valueOf(settings, view, row.id)});
    for (const MethodInfo& info : allMethods())
        if (static_cast<std::size_t>(info.method.index()) < settings.shown.size() &&
            settings.shown[static_cast<std::size_t>(info.method.index())])
            e.shown.emplace_back(info.name);
    return e;
}

Experiment experimentOf(const LabModel& model)
{
    Experiment e;
    for (const Setting& row : settingsTable())
        if (row.kind != SettingKind::methodSet)
            e.settings.push_back({row.id, valueOf(model.settings(), model.view(), row.id)});
    for (Method m : model.shownMethods())
        e.shown.emplace_back(methodInfo(m).name);
    // Indices from builtinMethodCount up to methodCount() are written back as definitions, so the
    // document can recreate them.
    for (int i = builtinMethodCount; i < methodCount(); ++i)
        e.methods.push_back(methodDefinition(allMethods()[static_cast<std::size_t>(i)]));
    return e;
}

ExperimentRead parseExperiment(std::string_view text, const std::string& path)
{
    ExperimentRead result;
    tomlinput::Document document = tomlinput::parse(text, path, maxExperimentBytes, "128 kB");
    if (!document.root) {
        result.error = document.error;
        return result;
    }
    // The defaults are filled in first, so any key the document leaves out keeps its default.
    result.experiment = defaultExperiment();
    // the document names the methods shown, or keeps the lab's choice and adds its own to it
    Reader reader(*document.root, path, result);
    Fault fault;
    if (!reader.read(fault)) {
        // A fault with a line gets a "path:line: " prefix.
        result.error = fault.line > 0 ? path + ":" + std::to_string(fault.line) + ": " + fault.what : fault.what;
        result.warnings.clear();
        // On failure the experiment becomes an empty Experiment, not the defaults, and only error
        // is left for the caller.
        result.experiment = Experiment();
    }
    return result;
}

ExperimentRead readExperimentFile(const std::string& path)
{
    std::string text;
    // An empty message means the text was read; unreadable separates a file that could not be read
    // from one that failed to parse.
    const std::string unread = tomlinput::readBounded(path, maxExperimentBytes, text);
    if (!unread.empty()) {
        ExperimentRead result;
        result.error = unread;
        result.unreadable = true;
        return result;
    }
    return parseExperiment(text, path);
}

std::string experimentText(const Experiment& e)
{
    std::string text = "# An experiment of the pendulum lab: pendulum-lab --experiment FILE starts in it.\n";
    if (!e.title.empty())
        text += "title = " + tomlinput::basicString(e.title) + "\n";
    if (!e.lookAt.empty())
        text += "look-at = " + tomlinput::basicString(e.lookAt) + "\n";
    if (!e.question.empty())
        text += "question = " + tomlinput::basicString(e.question) + "\n";
    text += "\n";
    // Rows follow the settings table's order. A setting missing from e.settings gives an empty
    // line and is skipped, while the method-set row is always written, even as [].
    for (const Setting& row : settingsTable()) {
        std::string line;
        if (row.kind == SettingKind::methodSet) {
            line = std::string(row.name) + " = [";
            for (std::size_t i = 0; i < e.shown.size(); ++i)
                line += (i ? ", " : "") + tomlinput::basicString(e.shown[i]);
            line += "]";
        } else {
            for (const LabModel::Change& c : e.settings)
                if (c.id == row.id)
                    line = std::string(row.name) + " = " + valueText(row, c.value);
        }
        if (line.empty())
            continue;
        // Pads to at least 24 columns with at least two spaces before the comment: a 10-character
        // line grows to 24, a 30-character one to 32.
        line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
        // The unit is added after the label only when it is not empty.
        text += line + "# " + row.label + (*row.unit ? std::string(", ") + row.unit : std::string()) + "\n";
    }
    for (const MethodDefinition& d : e.methods)
        text += "\n[[method]]\n" + methodFileText(d);
    return text;
}

std::string applyExperiment(const Experiment& e, LabModel& model)
{
    // Methods are added first so that the shown names can find them. The first refused method
    // stops here before any setting is applied, and the methods added before it stay.
    for (const MethodDefinition& d : e.methods) {
        const std::string problem = model.addMethod(d);
        if (!problem.empty())
            return "method \"" + d.name + "\": " + problem;
    }
    model.apply(e.settings);
    std::vector<bool> shown(allMethods().size(), false);
    // A name findMethod cannot resolve is skipped, and every method that is not named is hidden.
    for (const std::string& name : e.shown)
        if (const MethodInfo* info = findMethod(name))
            shown[static_cast<std::size_t>(info->method.index())] = true;
    model.setShownMethods(shown);
    return "";
}
