// The lab's two tables, settings and commands: every setting a key steps reaches the same state
// through the page's path; no key is taken twice, whatever methods are loaded; the README's key
// table is the command table; every setting's values read back as files and links write them.
#include "lab/model/Commands.h"
#include "lab/model/LabModel.h"
#include "lab/present/KeyTable.h"
#include "lab/present/PageState.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

// A lab some way from its start: the cloud on, ten steps run, paused.
void awayFromStart(LabModel& lab)
{
    lab.set(SettingId::cloud, 1.0);
    lab.setPaused(true);
    for (int i = 0; i < 10; ++i)
        lab.stepOnce();
}

// Every key of the command table that steps a setting, and the same change made by the page (the
// value the key would reach, sent by name), give the same lab: its page state, its time, its runs,
// its restarts.
TEST(LabTables, EverySettingsKeyAndThePagesPathGiveTheSameState)
{
    int checked = 0;
    for (const Command& c : commands()) {
        if (c.act != Act::setting)
            continue;
        for (size_t k = 0; k < c.keys.size(); ++k) {
            const int direction = c.keys.size() == 2 && k == 1 ? 1 : -1;
            SCOPED_TRACE(c.keyName + " key " + std::to_string(k));
            LabModel byKey, byPage;
            awayFromStart(byKey);
            awayFromStart(byPage);
            byKey.stepSetting(c.setting, direction);
            const Setting& s = setting(c.setting);
            const double target = stepped(s, valueOf(byPage.settings(), byPage.view(), c.setting), direction);
            ASSERT_TRUE(pagestate::set(byPage, s.name, target));
            byKey.stepOnce();
            byPage.stepOnce();
            EXPECT_EQ(pagestate::json(byKey), pagestate::json(byPage));
            EXPECT_EQ(byKey.generation(), byPage.generation());
            EXPECT_EQ(byKey.ensemble().state(Method::RungeKutta4).angle,
                      byPage.ensemble().state(Method::RungeKutta4).angle);
            ++checked;
        }
    }
    EXPECT_GE(checked, 10) << "the table's setting keys were found";
}

MethodInfo methodOnKey(const char* name, char key, int row)
{
    MethodInfo m{};
    m.name = name;
    m.title = name;
    m.labKey = key;
    m.demonstration = -1;
    m.method = Method(row);
    return m;
}

std::vector<MethodInfo> builtIns()
{
    return std::vector<MethodInfo>(allMethods().begin(), allMethods().end());
}

TEST(LabTables, NoKeyIsTakenTwice)
{
    EXPECT_EQ(keyCollisions(commands()), std::vector<std::string>{});

    // A method on a key of the lab's own, on one the engine takes first, or on another method's.
    struct Case {
        const char* name;
        char key;
        const char* clashesWith;
    };
    const Case cases[] = {
        {"friction's key", 'd', "friction"},
        {"the engine's shadows", 's', "stencil shadows"},
        {"the engine's quit", 'q', "quit"},
        {"another method's", 'z', "Semi-implicit Euler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MethodInfo> methods = builtIns();
        methods.push_back(methodOnKey("mine", c.key, static_cast<int>(methods.size())));
        const std::vector<std::string> found = keyCollisions(commandTable(methods));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found[0].find(c.clashesWith), std::string::npos) << found[0];
        EXPECT_NE(found[0].find("mine"), std::string::npos) << found[0];
    }
    // a key nothing takes
    std::vector<MethodInfo> methods = builtIns();
    methods.push_back(methodOnKey("mine", 'Q', static_cast<int>(methods.size())));
    EXPECT_TRUE(keyCollisions(commandTable(methods)).empty());

    // as many methods from files as the lab takes, none with a key of its own: each gets a spare
    // key that clashes with nothing
    static const char* const names[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    static_assert(sizeof names / sizeof names[0] == LabModel::maxMethodsFromFiles, "a name for each");
    std::vector<MethodInfo> withFiles = builtIns();
    for (const char* name : names)
        withFiles.push_back(methodOnKey(name, 0, static_cast<int>(withFiles.size())));
    const std::vector<Command> table = commandTable(withFiles);
    EXPECT_EQ(keyCollisions(table), std::vector<std::string>{});
    int keyed = 0;
    for (const Command& c : table)
        if (c.act == Act::method && c.method >= builtinMethodCount) {
            EXPECT_EQ(c.keys.size(), 1u) << c.help;
            ++keyed;
        }
    EXPECT_EQ(keyed, LabModel::maxMethodsFromFiles);
}

// The README's table of the lab's keys, between its marker and the first line that is no table
// row, is the one the command table makes.
TEST(LabTables, TheReadmesKeyTableIsTheCommandTable)
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::string line, table;
    bool inTable = false, found = false;
    while (std::getline(in, line)) {
        if (line.find("<!-- lab keys: pendulum-lab --keys -->") != std::string::npos) {
            inTable = found = true;
            continue;
        }
        if (!inTable)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        table += line + "\n";
    }
    ASSERT_TRUE(found) << "the README has no marker for the lab's key table";
    EXPECT_EQ(table, keyTableMarkdown(commands()));
}

// Names unique; every default taken by its own setting; choices and values read back as files
// and links write them.
TEST(LabTables, EverySettingReadsBackAsWritten)
{
    std::set<std::string> names;
    const LabSettings defaults = defaultSettings();
    const ViewOptions view;
    for (const Setting& s : settingsTable()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(names.insert(s.name).second) << "a name used twice";
        EXPECT_NE(std::string(s.label), "");
        if (s.kind == SettingKind::methodSet)
            continue;
        const double value = valueOf(defaults, view, s.id);
        EXPECT_TRUE(accepts(s, value)) << "its own default";
        std::vector<double> values = {value};
        for (const SettingChoice& c : s.choices)
            values.push_back(c.value);
        if (s.kind == SettingKind::doubling || s.kind == SettingKind::decades || s.kind == SettingKind::range)
            values.insert(values.end(), {s.low, s.high});
        for (double v : values) {
            double back = std::nan("");
            ASSERT_TRUE(parseSettingValue(s, settingValueText(s, v), back)) << settingValueText(s, v);
            EXPECT_EQ(back, v) << settingValueText(s, v);
        }
        double ignored = 0.0;
        EXPECT_FALSE(parseSettingValue(s, "nonsense", ignored));
        EXPECT_FALSE(accepts(s, std::nan("")));
    }
}

}  // namespace
