// Methods of the user's own in the lab: they join the runs while the lab runs, shown, each with a
// key nothing else takes, and go wherever the built-ins go (the record, the export, the page); the
// command line's are shown from the start; the page's editor adds a typed one or says what is
// wrong at its line; a run that blows up stops there and says so while the others go on.
// A binary of its own: the methods it adds stay in its process's registry (the lab takes eight,
// and the last test fills it up).
#include "lab/model/Commands.h"
#include "lab/model/LabModel.h"
#include "lab/present/ChartColumns.h"
#include "lab/present/CsvExport.h"
#include "lab/present/MethodEditor.h"
#include "lab/present/PageState.h"
#include "lab/present/TableCells.h"
#include "pendulum/MethodFile.h"
#include "tests/support/WrittenText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

MethodDefinition methodNamed(const std::string& name, const std::string& b)
{
    const std::string text = "name = \"" + name + "\"\ntitle = \"Mine " + name +
                             "\"\nkind = \"runge-kutta\"\nA = [[0, 0], [1, 0]]\nb = " + b + "\n";
    const MethodFileResult read = parseMethodFile(text, name + ".toml");
    EXPECT_TRUE(read.ok()) << read.error;
    return read.definition;
}

std::string csvOf(const LabModel& lab)
{
    return testsupport::writtenText([&](std::FILE* file) { csvexport::write(file, lab); });
}

TEST(LabMethodFiles, AMethodJoinsShownWithAKeyOfItsOwnAndRunsWithTheOthers)
{
    LabModel lab;
    lab.setPaused(true);
    lab.stepOnce();
    const long before = lab.generation();
    ASSERT_EQ(lab.addMethod(methodNamed("heun-mine", "[\"1/2\", \"1/2\"]")), "");
    const MethodInfo* added = findMethod("heun-mine");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(lab.shown(added->method));
    EXPECT_EQ(lab.generation(), before + 1) << "every run starts again with it";
    EXPECT_EQ(lab.ensemble().time(), 0.0);
    EXPECT_EQ(lab.ensemble().methods(), static_cast<int>(allMethods().size()));

    // a key nothing else takes, and the page lists it with that key
    const std::string key = methodKeyName(added->method);
    EXPECT_FALSE(key.empty());
    EXPECT_TRUE(keyCollisions(commands()).empty());
    EXPECT_NE(pagestate::json(lab).find("\"name\":\"heun-mine\",\"title\":\"Mine heun-mine\",\"key\":\"" + key + "\""),
              std::string::npos);

    // it runs as the core runs it, and the export has its rows
    for (int i = 0; i < 50; ++i)
        lab.stepOnce();
    MethodRun alone(added->method, lab.params(), {3.0 * 3.14159265358979323846 / 4.0, 0.0}, 0.02);
    for (int i = 0; i < 50; ++i)
        alone.step();
    EXPECT_EQ(lab.ensemble().state(added->method).angle, alone.state().angle);
    EXPECT_NE(csvOf(lab).find("\n1,heun-mine,"), std::string::npos);

    // the same name again replaces it in place, and the runs start anew with the new coefficients
    const int rows = static_cast<int>(allMethods().size());
    ASSERT_EQ(lab.addMethod(methodNamed("heun-mine", "[0, 1]")), "");
    EXPECT_EQ(static_cast<int>(allMethods().size()), rows);
    EXPECT_EQ(lab.ensemble().time(), 0.0);
}

// A file of the project's: a shipped example, or a fixture of these tests.
std::string projectFile(const std::string& relative)
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> csvLinesOf(const LabModel& lab, const std::string& method)
{
    std::vector<std::string> lines;
    std::stringstream in(csvOf(lab));
    std::string line;
    while (std::getline(in, line))
        if (line.find("," + method + ",") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// The run stops at its last finite state and says when; the lab's clock and every other run go
// on; the record's rows for it, the chart's line and the export end there, and the page says so.
TEST(LabMethodFiles, ARunThatBlowsUpStopsThereAndTheOthersGoOn)
{
    LabModel lab;
    // weights of a hundred million that cancel but for the one: past any bound within a few steps
    const MethodFileResult read = parseMethodFile(projectFile("tests/lab/methods/blows-up.toml"), "blows-up.toml");
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(lab.addMethod(read.definition), "");
    const Method m = findMethod("blows-up")->method;
    lab.setPaused(true);
    for (int i = 0; i < 200; ++i)
        lab.stepOnce();

    const Ensemble& runs = lab.ensemble();
    ASSERT_TRUE(runs.run(m).stopped());
    EXPECT_EQ(runs.run(m).stopMessage().rfind("blew up at t = ", 0), 0u) << runs.run(m).stopMessage();
    // 200 steps of 0.02 s, counted as the runs count theirs
    EXPECT_EQ(runs.time(), runs.run(Method::RungeKutta4).time());
    EXPECT_NEAR(runs.time(), 4.0, 1e-12);
    const double last = runs.lastTime(m);
    EXPECT_EQ(last, runs.run(m).time());
    EXPECT_LT(last, 1.0) << "it blows up within a few steps";
    EXPECT_EQ(runs.lastTime(Method::RungeKutta4), runs.time());

    // its rows end at its last finite state, every number in them finite; RK4's go on to the end
    const std::vector<std::string> rows = csvLinesOf(lab, "blows-up");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::strtod(rows.back().c_str(), nullptr), last);
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("nan"), std::string::npos) << row;
    EXPECT_NEAR(std::strtod(csvLinesOf(lab, "rk4").back().c_str(), nullptr), 4.0, 1e-12);

    // the chart's columns end where the run stopped
    const std::vector<chartcolumns::Column> columns = chartcolumns::extremes(
        runs.recording(), ChartQuantity::energyError, m.index(), 400, {0.0, 4.0}, false, last);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.back().index, static_cast<int>(last / 4.0 * 400));
    EXPECT_TRUE(std::isfinite(columns.back().high));

    EXPECT_NE(pagestate::json(lab).find("\"name\":\"blows-up\",\"title\":\"Blows up\",\"key\":\"" +
                                        methodKeyName(m) + "\",\"colour\":"),
              std::string::npos);
    EXPECT_NE(pagestate::json(lab).find("\"stop\":\"blew up at t = "), std::string::npos);
    // the numbers table says it in its row, with no numbers (the page's table lists the same texts)
    bool listed = false;
    for (const tablecells::Row& row : tablecells::rows(lab))
        if (row.name == "Blows up") {
            listed = true;
            EXPECT_EQ(row.stopped, runs.run(m).stopMessage());
            for (const std::string& cell : row.cells)
                EXPECT_EQ(cell, "");
        }
    EXPECT_TRUE(listed);
    EXPECT_NE(pagestate::json(lab).find("\"stop\":\"" + runs.run(m).stopMessage() + "\",\"cells\":[\"\",\"\","),
              std::string::npos);
    lab.restart();
    EXPECT_FALSE(lab.ensemble().run(m).stopped()) << "a restart runs it again";
}

// The command line's methods join the registry before there is a lab, which then shows them from
// its start.
TEST(LabMethodFiles, MethodsRegisteredBeforeTheLabAreShownFromItsStart)
{
    Method added;
    ASSERT_EQ(LabModel::registerMethod(parseMethodFile(projectFile("methods/ralston3.toml"), "ralston3.toml").definition, &added),
              "");
    LabModel lab;
    EXPECT_TRUE(lab.shown(added));
    EXPECT_TRUE(lab.shown(Method::Euler));
    EXPECT_FALSE(lab.shown(Method::Verlet));
    EXPECT_EQ(lab.ensemble().methods(), methodCount());
}

// The page's editor: a text as a file holds it, added and shown, every run anew, and kept by the
// method's name; a bad one changes nothing and comes back with the line its fault stands on and
// what the file's reader says of it; a method that is not consistent is added with its warning.
TEST(LabMethodFiles, TheEditorAddsATextOrSaysWhatIsWrongAtItsLine)
{
    LabModel lab;
    MethodEditor editor;
    const std::string rk = "# mine\nname = \"mine\"\ntitle = \"Mine\"\nkind = \"runge-kutta\"\n";
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"not TOML", rk + "A = [[0, 0], [1, 0]\nb = [0.5, 0.5]\n", 6, "not TOML"},
        {"a field missing", "name = \"mine\"\nkind = \"runge-kutta\"\n", 1, "\"title\""},
        {"b of the wrong length", rk + "A = [[0, 0], [1, 0]]\nb = [1]\n", 6, "b"},
        {"an expression that is not finite", rk + "A = [[0, 0], [1, 0]]\nb = [\"1/0\", 1]\n", 6, "division by zero"},
        {"a built-in's name", "\nname = \"rk4\"\ntitle = \"Mine\"\nkind = \"splitting\"\nkick = [1]\ndrift = [1]\n", 2,
         "rk4"},
        {"too large", rk + std::string(70000, '#'), 1, "64 kB"},
    };
    const int before = methodCount();
    const long generation = lab.generation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodEditor::Outcome out = editor.add(lab, c.text);
        EXPECT_FALSE(out.ok);
        ASSERT_EQ(out.errors.size(), 1u);
        EXPECT_EQ(out.errors[0].line, c.line) << out.errors[0].message;
        EXPECT_NE(out.errors[0].message.find(c.says), std::string::npos) << out.errors[0].message;
        EXPECT_EQ(out.errors[0].message.find("your method"), std::string::npos) << "the line stands apart";
    }
    EXPECT_EQ(methodCount(), before);
    EXPECT_EQ(lab.generation(), generation);
    EXPECT_TRUE(editor.texts().empty());
    EXPECT_EQ(pagestate::methodAdded(editor.add(lab, cases[2].text)),
              "{\"ok\":false,\"name\":\"\",\"errors\":[{\"line\":6,\"message\":\"b has 1 value, not 2 (one per stage: A has 2 rows)\"}],\"warnings\":[]}");

    const std::string heun = projectFile("methods/heun.toml");
    const MethodEditor::Outcome added = editor.add(lab, heun);
    ASSERT_TRUE(added.ok) << (added.errors.empty() ? "" : added.errors[0].message);
    EXPECT_EQ(added.name, "heun");
    EXPECT_TRUE(added.warnings.empty());
    EXPECT_TRUE(lab.shown(findMethod("heun")->method));
    EXPECT_EQ(lab.generation(), generation + 1);
    EXPECT_EQ(editor.texts().at("heun"), heun);

    const MethodEditor::Outcome warned = editor.add(lab, rk + "A = [[0, 0], [1, 0]]\nb = [0.5, 0.6]\n");
    EXPECT_TRUE(warned.ok);
    ASSERT_EQ(warned.warnings.size(), 1u);
    EXPECT_EQ(warned.warnings[0].line, 6);
    EXPECT_EQ(warned.warnings[0].message.rfind("the weights b sum to 1.1, not 1", 0), 0u) << warned.warnings[0].message;
    EXPECT_NE(pagestate::methodAdded(warned).find("\"ok\":true,\"name\":\"mine\",\"errors\":[],\"warnings\":[{\"line\":6,"),
              std::string::npos);
}

TEST(LabMethodFiles, TheLabTakesEightAndRefusesABuiltInsName)
{
    LabModel lab;
    MethodDefinition taken = methodNamed("not-yet-rk4", "[\"1/2\", \"1/2\"]");
    taken.name = "rk4";  // past the file's reader, which refuses it too
    EXPECT_NE(lab.addMethod(taken), "") << "a built-in's name";
    int added = methodCount() - builtinMethodCount;
    for (int i = 0; added < LabModel::maxMethodsFromFiles; ++i, ++added)
        ASSERT_EQ(lab.addMethod(methodNamed("more-" + std::to_string(i), "[\"1/2\", \"1/2\"]")), "");
    EXPECT_NE(lab.addMethod(methodNamed("one-too-many", "[\"1/2\", \"1/2\"]")), "");
    // the editor says so at the name's line; one of a name loaded before still replaces it
    MethodEditor editor;
    const MethodEditor::Outcome refused =
        editor.add(lab, "kind = \"splitting\"\nname = \"ninth\"\ntitle = \"Ninth\"\nkick = [1]\ndrift = [1]\n");
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_EQ(refused.errors[0].line, 2);
    EXPECT_EQ(refused.errors[0].message, "the lab shows at most 8 methods from files");
    EXPECT_TRUE(editor.add(lab, "kind = \"splitting\"\nname = \"heun\"\ntitle = \"Heun\"\nkick = [1]\ndrift = [1]\n").ok);
    // every one of them has a key, and none is taken twice
    EXPECT_TRUE(keyCollisions(commands()).empty());
    for (const MethodInfo& m : allMethods())
        EXPECT_FALSE(methodKeyName(m.method).empty()) << m.name;
}

}  // namespace
