// Experiments, as files and as links: the lab's whole setup written from the model and read back
// to the same setup, every row of the settings table included whatever rows it has; every fault
// of a file or a link one message; the lessons that ship with the lab. A binary of its own: the
// methods its experiments bring stay in its process's registry.
#include "lab/model/Experiment.h"
#include "lab/model/ExperimentLink.h"
#include "pendulum/MethodAnalysis.h"
#include "pendulum/MethodFile.h"
#include "tests/support/ScratchFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>

namespace {

// Two experiments alike: texts, every setting's value to the bit, the methods shown in order and
// each method from a file coefficient for coefficient (its file's lines hold every digit).
void expectSame(const Experiment& a, const Experiment& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.lookAt, b.lookAt);
    EXPECT_EQ(a.question, b.question);
    ASSERT_EQ(a.settings.size(), b.settings.size());
    for (size_t i = 0; i < a.settings.size(); ++i) {
        EXPECT_EQ(a.settings[i].id, b.settings[i].id);
        EXPECT_EQ(a.settings[i].value, b.settings[i].value) << setting(a.settings[i].id).name;
    }
    EXPECT_EQ(a.shown, b.shown);
    ASSERT_EQ(a.methods.size(), b.methods.size());
    for (size_t i = 0; i < a.methods.size(); ++i)
        EXPECT_EQ(methodFileText(a.methods[i]), methodFileText(b.methods[i]));
}

// A value the row takes, drawn from all it takes: any toggle, choice, power or grid point, and
// anywhere in a range without a grid (to the last digit: what is written must read back).
double anyValue(const Setting& row, std::mt19937& random)
{
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    switch (row.kind) {
    case SettingKind::methodSet: break;
    case SettingKind::toggle: return pick(2);
    case SettingKind::choice:
    case SettingKind::steps: return row.choices[static_cast<size_t>(pick(static_cast<int>(row.choices.size())))].value;
    case SettingKind::doubling:
    case SettingKind::decades: {
        const double base = row.kind == SettingKind::doubling ? 2.0 : 10.0;
        const int powers = static_cast<int>(std::lround(std::log(row.high / row.low) / std::log(base)));
        return row.low * std::pow(base, pick(powers + 1));
    }
    case SettingKind::range:
        if (row.grid > 0.0)
            return row.low + row.grid * pick(static_cast<int>(std::lround((row.high - row.low) / row.grid)) + 1);
        return std::uniform_real_distribution<double>(row.low, row.high)(random);
    }
    return 0.0;
}

// A lab put in a setup drawn at random through its one entry point, as keys and the page would.
void randomSetup(LabModel& lab, std::mt19937& random)
{
    std::vector<LabModel::Change> changes;
    for (const Setting& row : settingsTable())
        if (row.kind != SettingKind::methodSet)
            changes.push_back({row.id, anyValue(row, random)});
    ASSERT_TRUE(lab.apply(changes));
    std::vector<bool> shown;
    for (size_t i = 0; i < allMethods().size(); ++i)
        shown.push_back(std::uniform_int_distribution<int>(0, 2)(random) == 0);
    lab.setShownMethods(shown);
}

MethodDefinition methodFrom(const std::string& text)
{
    const MethodFileResult read = parseMethodFile(text, "method.toml");
    EXPECT_TRUE(read.ok()) << read.error;
    return read.definition;
}

std::string projectFile(const std::string& path)
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + path;
}

TEST(Experiment, RandomSetupsReadBackAsWrittenInFilesAndLinks)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        LabModel lab;
        randomSetup(lab, random);
        const Experiment written = experimentOf(lab);

        const std::string text = experimentText(written);
        const ExperimentRead fromFile = parseExperiment(text, "setup.toml");
        ASSERT_TRUE(fromFile.ok()) << fromFile.error << "\n" << text;
        expectSame(fromFile.experiment, written);

        const std::string link = experimentLink(written);
        const ExperimentRead fromLink = parseExperimentLink("#" + link);
        ASSERT_TRUE(fromLink.ok()) << fromLink.error << "\n" << link;
        expectSame(fromLink.experiment, written);

        // and a lab put in either is in the same setup
        LabModel again;
        ASSERT_EQ(applyExperiment(fromLink.experiment, again), "");
        expectSame(experimentOf(again), written);
    }
}

// The lab after a key's changes writes the value the key reached, as short as reads back to it:
// Dormand-Prince's tolerance stepped up from 1e-8 three times is 1e-12 times 10^7, which is not
// the double 1e-5, and is written "1e-05" all the same.
TEST(Experiment, ValuesTheKeysReachAreWrittenShort)
{
    LabModel lab;
    for (int i = 0; i < 3; ++i)
        lab.stepSetting(SettingId::tolerance, +1);
    for (int i = 0; i < 6; ++i)
        lab.stepSetting(SettingId::stepSize, +1);
    const std::string text = experimentText(experimentOf(lab));
    EXPECT_NE(text.find("\ntolerance = 1e-05 "), std::string::npos) << text;
    EXPECT_NE(text.find("\nh = 1.28 "), std::string::npos) << text;
    EXPECT_NE(experimentLink(experimentOf(lab)).find("&tolerance=1e-05&"), std::string::npos);
    const ExperimentRead read = parseExperiment(text, "keys.toml");
    ASSERT_TRUE(read.ok()) << read.error;
    expectSame(read.experiment, experimentOf(lab));
}

// The link a teacher reads: the table's names and values as the keys show them.
TEST(ExperimentLink, IsReadable)
{
    const std::string link = experimentLink(defaultExperiment());
    // the demonstration's methods, then those from files that tests before this one joined (the
    // lab shows them from their start)
    EXPECT_EQ(link.rfind("methods=euler,midpoint,rk4", 0), 0u) << link;
    const size_t rest = link.find("&truth=on&h=0.02&speed=1&amplitude=45&side=right&");
    ASSERT_NE(rest, std::string::npos) << link;
    std::istringstream more(link.substr(26, rest - 26));
    for (std::string name; std::getline(more, name, ',');) {
        if (name.empty())
            continue;
        const MethodInfo* info = findMethod(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_GE(static_cast<int>(info->method.index()), builtinMethodCount) << name << " is built in";
    }
    for (const Setting& row : settingsTable()) {
        if (row.kind == SettingKind::methodSet)
            continue;
        const std::string pair = std::string(row.name) + "=" +
                                 settingValueText(row, valueOf(defaultSettings(), ViewOptions{}, row.id));
        EXPECT_NE(("&" + link + "&").find("&" + pair + "&"), std::string::npos) << pair << " in " << link;
    }
}

// A file holds what the lab shows, each setting by its table's name, and whatever a file leaves
// out stays as the lab starts.
TEST(Experiment, AFileNamesWhatItChangesAndTheRestIsTheDefault)
{
    const ExperimentRead read = parseExperiment("title = \"Moon\"\n"
                                                "methods = [\"rk4\", \"explicit-euler\"]\n"
                                                "gravity = \"Moon\"\n"
                                                "h = 0.01\n"
                                                "side = \"left\"\n"
                                                "chart = \"angle-error\"\n"
                                                "log = true\n"
                                                "friction = 0.2\n",
                                                "moon.toml");
    ASSERT_TRUE(read.ok()) << read.error;
    LabModel lab;
    const long before = lab.generation();
    ASSERT_EQ(applyExperiment(read.experiment, lab), "");
    EXPECT_EQ(lab.generation(), before + 1) << "every setting in one batch: one restart";
    EXPECT_EQ(lab.settings().gravity, 1.62);
    EXPECT_EQ(lab.settings().stepSize, 0.01);
    EXPECT_EQ(lab.settings().side, Side::Left);
    EXPECT_EQ(lab.settings().friction, 0.2);
    EXPECT_EQ(lab.view().chart, ChartQuantity::angleError);
    EXPECT_TRUE(lab.view().logarithmic);
    EXPECT_EQ(lab.settings().length, defaultSettings().length);
    EXPECT_EQ(lab.settings().amplitude, defaultSettings().amplitude);
    // shown in the registry's order, whatever order the file lists them in
    ASSERT_EQ(lab.shownMethods().size(), 2u);
    EXPECT_EQ(lab.shownMethods()[0], Method::RungeKutta4);
    EXPECT_EQ(lab.shownMethods()[1], Method::ExplicitEuler);
    EXPECT_EQ(read.experiment.title, "Moon");
}

// The Poincaré section was a toggle before it could be shown alone: files written then say true or
// false, which read as its "on" and "off"; a choice without those names takes no true or false.
TEST(Experiment, AnOlderFilesSectionTrueOrFalseStillReads)
{
    struct Case {
        const char* text;
        bool ok;
        SectionView section;
    };
    const Case cases[] = {
        {"section = true\n", true, SectionView::overPaths},
        {"section = false\n", true, SectionView::off},
        {"section = \"alone\"\n", true, SectionView::alone},
        {"theme = true\n", false, SectionView::overPaths},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ExperimentRead read = parseExperiment(c.text, "old.toml");
        ASSERT_EQ(read.ok(), c.ok) << read.error;
        if (!c.ok) {
            EXPECT_EQ(read.error.rfind("old.toml:1: theme = true: ", 0), 0u) << read.error;
            continue;
        }
        LabModel lab;
        ASSERT_EQ(applyExperiment(read.experiment, lab), "");
        EXPECT_EQ(lab.view().section, c.section);
    }
}

// Each fault in a file, with the line it stands on and what the settings table takes.
TEST(Experiment, EveryFaultOfAFileIsOneMessageWithItsLine)
{
    const std::string longTitle(201, 'x');
    const std::string nine = [] {
        std::string text;
        for (int i = 1; i <= 9; ++i)
            text += "[[method]]\nname = \"m" + std::to_string(i) +
                    "\"\ntitle = \"M\"\nkind = \"splitting\"\nkick = [1]\ndrift = [1]\n";
        return text;
    }();
    const struct Case {
        const char* name;
        std::string text;
        std::string says;
    } cases[] = {
        {"unknown setting", "h = 0.02\nstep = 0.02\n", "x.toml:2: unknown setting \"step\""},
        {"h off its powers of two", "h = 0.03\n", "x.toml:1: h = 0.03: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s"},
        {"h past its range", "h = 5.12\n", "x.toml:1: h = 5.12: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s"},
        {"amplitude past its range", "amplitude = 180\n", "x.toml:1: amplitude = 180: Amplitude takes 1 to 179 °"},
        {"length off its grid", "length = 2.3\n", "x.toml:1: length = 2.3: Rod length takes 2 to 10 m in steps of 0.5"},
        {"tolerance off its powers of ten", "tolerance = 3e-8\n",
         "x.toml:1: tolerance = 3e-08: Dormand-Prince tolerance takes 1e-12, 1e-11, 1e-10, ... 0.001"},
        {"a choice it does not have", "chart = \"pie\"\n",
         "x.toml:1: chart = \"pie\": Chart takes one of energy, angle, angle-error"},
        {"a planet's gravity mistyped", "gravity = 9.8\n",
         "x.toml:1: gravity = 9.8: Gravity takes one of 9.81 (Earth), 1.62 (Moon), 3.71 (Mars), 24.79 (Jupiter) m/s²"},
        {"a toggle given a number", "truth = 2\n", "x.toml:1: truth = 2: Exact motion takes on or off (true or false)"},
        {"a number given a toggle", "h = true\n", "x.toml:1: h = true: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s"},
        {"a table for a value", "speed = [1]\n", "x.toml:1: speed must be a number, true or false, or a name in quotes"},
        {"an unknown method shown", "\nmethods = [\"euler\",\n  \"rk5\"]\n",
         "x.toml:3: methods: unknown method \"rk5\" (a built-in, a method loaded from a file, or a [[method]] of "
         "this file)"},
        {"methods not a list", "methods = \"rk4\"\n",
         "x.toml:1: methods must be a list of the methods' names, such as [\"euler\", \"rk4\"]"},
        {"a title not a string", "title = 3\n", "x.toml:1: title must be a string"},
        {"a title of two lines", "title = \"one\\ntwo\"\n", "x.toml:1: title holds a control character or a line break"},
        {"a title too long", "title = \"" + longTitle + "\"\n", "x.toml:1: title has 201 bytes: at most 200"},
        {"not TOML", "h = 0.02\nh =\n", "x.toml:2: not TOML: "},
        // the parser quotes the line break it saw; the message stays on its line
        {"a value cut by a line break", "length =t\nblur = false\n",
         "x.toml:1: not TOML: Error while parsing boolean: expected 'true', saw 't\\n'"},
        {"a control character", "h = 0.02\n\x01", "x.toml:2: not TOML: a control character (U+0001) stands here"},
        {"a method's fault at its own line",
         "h = 0.02\n\n[[method]]\nname = \"mine\"\ntitle = \"Mine\"\nkind = \"runge-kutta\"\nA = [[0, 0], [1, 0]]\n"
         "b = [1]\n",
         "x.toml:8: b has 1 value, not 2 (one per stage: A has 2 rows)"},
        {"a method's missing field at its header",
         "h = 0.02\n[[method]]\nname = \"mine\"\nkind = \"splitting\"\nkick = [1]\ndrift = [1]\n",
         "x.toml:2: the field \"title\" is missing"},
        {"method not tables", "method = 3\n", "x.toml:1: method must be tables [[method]], each a method file's fields"},
        {"two methods of one name",
         "[[method]]\nname = \"twice\"\ntitle = \"A\"\nkind = \"splitting\"\nkick = [1]\ndrift = [1]\n"
         "[[method]]\nname = \"twice\"\ntitle = \"B\"\nkind = \"splitting\"\nkick = [1]\ndrift = [1]\n",
         "x.toml:8: a second method named \"twice\""},
        {"nine methods", nine, "x.toml:49: more than 8 methods from files"},
        {"a method taking a built-in's name",
         "[[method]]\nname = \"rk4\"\ntitle = \"Mine\"\nkind = \"splitting\"\nkick = [1]\ndrift = [1]\n",
         "x.toml:2: the name \"rk4\" is taken by a built-in method or a word of --method"},
        {"too large", "# " + std::string(maxExperimentBytes, 'x') + "\n", "x.toml:1: the file is larger than 128 kB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExperimentRead read = parseExperiment(c.text, "x.toml");
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error.substr(0, c.says.size()), c.says);
        if (c.says.back() != ' ') {
            EXPECT_EQ(read.error, c.says);
        }
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line";
    }
}

// Each fault in a link, and the defaults it leaves: a broken, truncated, enormous or hostile link
// is one line saying why.
TEST(ExperimentLink, EveryFaultIsOneLineAndLeavesTheDefaults)
{
    const std::string good = experimentLink(defaultExperiment());
    std::string manyPairs;
    for (int i = 0; i < 65; ++i)
        manyPairs += "help=off&";
    const struct Case {
        const char* name;
        std::string link;
        std::string says;
    } cases[] = {
        {"a value off the table", "#h=0.03", "link: h=0.03: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s"},
        {"an unknown setting", "#hh=1", "link: unknown setting \"hh\""},
        {"not name=value", "#h", "link: \"h\" is not name=value"},
        {"a broken escape", "#h=%2", "link: \"h=%2\" holds a broken %-escape or a character no setting takes"},
        {"an escaped NUL", "#h=0.02%00", "link: \"h=0.02%00\" holds a broken %-escape or a character no setting takes"},
        {"a character outside ASCII", "#chart=%C3%A9", "link: \"chart=%C3%A9\" holds a broken %-escape or a character no setting takes"},
        {"a setting twice", "#h=0.02&speed=1&h=0.04", "link: h is given twice"},
        {"truncated in a name", good.substr(0, 18), "link: methods: unknown method \"midp\""},
        {"truncated in a value", "#methods=euler&h=0.0", "link: h=0.0: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s"},
        {"enormous", "#h=0.02&" + std::string(maxLinkBytes, 'x'), "link: longer than 32 kB"},
        {"too many pairs", "#" + manyPairs, "link: more than 64 name=value pairs"},
        {"hostile", "#<script>alert(1)</script>", "link: \"<script>alert(1)</script>\" is not name=value"},
        {"a method not base64url", "#method=!!", "link: method 1 is not base64url (A-Z, a-z, 0-9, - and _)"},
        {"a method of the wrong length", "#method=A", "link: method 1 is not base64url (A-Z, a-z, 0-9, - and _)"},
        // name = "x" alone
        {"a method without its title", "#method=bmFtZSA9ICJ4Igo", "link, method 1:1: the field \"title\" is missing"},
        // "h = [" cut short
        {"a method that is not TOML", "#method=aCA9IFs", "link, method 1:1: not TOML: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExperimentRead read = parseExperimentLink(c.link);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error.substr(0, c.says.size()), c.says);
        if (c.says.back() != ' ') {
            EXPECT_EQ(read.error, c.says);
        }
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line";
        expectSame(read.experiment, defaultExperiment());
    }
    // nothing at all, or an empty fragment, is the defaults without a word
    for (const char* none : {"", "#", "#&"}) {
        const ExperimentRead read = parseExperimentLink(none);
        EXPECT_TRUE(read.ok()) << read.error;
        expectSame(read.experiment, defaultExperiment());
    }
}

// Methods from files travel in both: in full (every coefficient to its last bit, a title in any
// script, its colour), shown or not, and join the lab that opens them.
TEST(Experiment, MethodsFromFilesTravelInFilesAndLinks)
{
    LabModel lab;
    ASSERT_EQ(lab.addMethod(methodFrom("name = \"ralston3-mine\"\ntitle = \"Ralston \\\"3\\\" — Méthode\"\n"
                                       "kind = \"runge-kutta\"\nA = [[0, 0, 0], [\"1/2\", 0, 0], [0, \"3/4\", 0]]\n"
                                       "b = [\"2/9\", \"1/3\", \"4/9\"]\n")),
              "");
    ASSERT_EQ(lab.addMethod(methodFrom("name = \"leapfrog-mine\"\ntitle = \"Leapfrog\"\ncolour = \"#123456\"\n"
                                       "kind = \"splitting\"\nkick = [\"1/2\", \"1/2\"]\ndrift = [1, 0]\n")),
              "");
    lab.setShown(findMethod("leapfrog-mine")->method, false);
    const Experiment written = experimentOf(lab);
    ASSERT_EQ(written.methods.size(), 2u);
    EXPECT_EQ(written.methods[0].title, "Ralston \"3\" — Méthode");

    for (const bool asLink : {false, true}) {
        SCOPED_TRACE(asLink ? "link" : "file");
        const ExperimentRead read =
            asLink ? parseExperimentLink(experimentLink(written)) : parseExperiment(experimentText(written), "m.toml");
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_TRUE(read.warnings.empty());
        expectSame(read.experiment, written);
        const ButcherTableau& t = read.experiment.methods[0].scheme.tableau;
        EXPECT_EQ(t.b[0], 2.0 / 9.0);
        EXPECT_EQ(t.a[2][1], 0.75);
        EXPECT_EQ(read.experiment.methods[1].colour, 0x123456u);
    }

    // the same names again replace the methods in place, and the lab shows what the file says
    LabModel other;
    ASSERT_EQ(applyExperiment(parseExperimentLink(experimentLink(written)).experiment, other), "");
    EXPECT_TRUE(other.shown(findMethod("ralston3-mine")->method));
    EXPECT_FALSE(other.shown(findMethod("leapfrog-mine")->method));
    expectSame(experimentOf(other), written);
}

// Read as a stranger's file must be: a link made of every byte value, and files made of a lesson
// cut short at every length, each give either a setup or one line, never anything else.
TEST(ExperimentLink, AnyBytesGiveASetupOrOneLine)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    for (const std::string& link : {bytes, "#h=" + bytes, "#method=" + bytes}) {
        const ExperimentRead read = parseExperimentLink(link);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error.rfind("link", 0), 0u) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
    }
    std::ifstream in(projectFile("lessons/euler-energy.toml"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string lesson = text.str();
    ASSERT_FALSE(lesson.empty());
    for (size_t n = 0; n <= lesson.size(); ++n) {
        const ExperimentRead read = parseExperiment(lesson.substr(0, n), "cut.toml");
        if (!read.ok()) {
            EXPECT_EQ(read.error.rfind("cut.toml:", 0), 0u) << read.error;
            EXPECT_EQ(read.error.find('\n'), std::string::npos);
        }
    }
}

TEST(Experiment, AFileThatCannotBeReadSaysWhy)
{
    testsupport::ScratchFolder scratch("experiment-read");
    const ExperimentRead missing = readExperimentFile(scratch / "none.toml");
    EXPECT_TRUE(missing.unreadable);
    EXPECT_EQ(missing.error, scratch / "none.toml" + ": cannot be read (No such file or directory)");
    const ExperimentRead folder = readExperimentFile(scratch.path());
    EXPECT_FALSE(folder.ok());
}

// The lessons: each read without a fault or a warning, with a title, what to look at and a
// question, and set up to show what it says it shows.
TEST(Lessons, EachShowsWhatItSays)
{
    const auto lesson = [](const std::string& name) {
        const ExperimentRead read = readExperimentFile(projectFile("lessons/" + name + ".toml"));
        EXPECT_TRUE(read.ok()) << read.error;
        EXPECT_TRUE(read.warnings.empty());
        EXPECT_FALSE(read.experiment.title.empty()) << name;
        EXPECT_FALSE(read.experiment.lookAt.empty()) << name;
        EXPECT_FALSE(read.experiment.question.empty()) << name;
        LabModel lab;
        EXPECT_EQ(applyExperiment(read.experiment, lab), "");
        return lab;
    };
    const auto shows = [](const LabModel& lab, const char* name) { return lab.shown(findMethod(name)->method); };
    // the largest step at which small swings stay bounded, h* = y* / w0
    const auto stableStep = [](const LabModel& lab, const char* name) {
        const MethodAnalysis a = analyseMethod(*findMethod(name)->scheme);
        return a.stableImaginary / std::sqrt(lab.params().gravity / lab.params().length);
    };

    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(projectFile("lessons")))
        count += entry.path().extension() == ".toml";
    EXPECT_GE(count, 6);

    {
        const LabModel lab = lesson("euler-energy");
        EXPECT_TRUE(shows(lab, "explicit-euler") && shows(lab, "euler"));
        EXPECT_EQ(lab.view().chart, ChartQuantity::energyError);
    }
    {
        const LabModel lab = lesson("halve-h");
        EXPECT_TRUE(shows(lab, "euler") && shows(lab, "midpoint") && shows(lab, "rk4"));
        EXPECT_EQ(lab.view().chart, ChartQuantity::angleError);
    }
    {
        const LabModel lab = lesson("stability");
        ASSERT_TRUE(shows(lab, "verlet") && shows(lab, "rk4"));
        const double h = lab.settings().stepSize;
        // Verlet past its largest stable step, RK4 within its own until h is doubled once more
        EXPECT_GT(h, stableStep(lab, "verlet"));
        EXPECT_LT(h, stableStep(lab, "rk4"));
        EXPECT_GT(2.0 * h, stableStep(lab, "rk4"));
        EXPECT_TRUE(accepts(setting(SettingId::stepSize), 2.0 * h)) << "the next step up is within the lab's";
    }
    {
        const LabModel lab = lesson("area-cloud");
        EXPECT_TRUE(lab.settings().cloud);
    }
    {
        const LabModel lab = lesson("implicit-euler");
        EXPECT_TRUE(shows(lab, "implicit-euler"));
        EXPECT_EQ(lab.params().damping, 0.0) << "the damping is the method's, not the model's";
    }
    {
        const LabModel lab = lesson("chaos");
        EXPECT_TRUE(lab.settings().drive);
        EXPECT_NE(lab.view().section, SectionView::off);
    }
}

}  // namespace
