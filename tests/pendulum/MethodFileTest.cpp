#include "pendulum/MethodAnalysis.h"
#include "pendulum/MethodFile.h"
#include "pendulum/Methods.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

// Method files: what they may say, every way they can be wrong (each with its file:line message),
// the shipped examples, and how their methods join the registry. This binary loads methods into its
// process's registry; the built-ins' own tests run in another.

namespace {

// The fields of a two-stage explicit method, lines 1 to 5; cases change or add to them.
const std::string heunLike = "name = \"mine\"\n"
                             "title = \"Mine\"\n"
                             "kind = \"runge-kutta\"\n"
                             "A = [[0, 0], [1, 0]]\n"
                             "b = [\"1/2\", \"1/2\"]\n";
const std::string verletLike = "name = \"mine\"\n"
                               "title = \"Mine\"\n"
                               "kind = \"splitting\"\n"
                               "kick = [0.5, 0.5]\n"
                               "drift = [1, 0]\n";

std::string replaced(std::string text, const std::string& line, const std::string& with)
{
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return at == std::string::npos ? text : text.replace(at, line.size(), with);
}

// [0, 0, ..., 0], n values
std::string zeros(int n)
{
    std::string list = "[0";
    for (int i = 1; i < n; ++i)
        list += ", 0";
    return list + "]";
}

// n rows of n zeros
std::string rows(int n)
{
    std::string a = "[";
    for (int i = 0; i < n; ++i) {
        a += i ? ", [" : "[";
        for (int j = 0; j < n; ++j)
            a += j ? ", 0" : "0";
        a += "]";
    }
    return a + "]";
}

TEST(MethodFile, EachFaultGetsItsLineAndItsMessage)
{
    struct Case {
        const char* fault;
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"not TOML", "name = \"mine\"\ntitle = \n", 2, "not TOML"},
        {"a key twice", heunLike + "b = [1, 0]\n", 6, "not TOML"},
        {"no name", replaced(heunLike, "name = \"mine\"\n", ""), 1, "the field \"name\" is missing"},
        {"name not a string", replaced(heunLike, "name = \"mine\"", "name = 4"), 1, "\"name\" must be a string"},
        {"name with a space", replaced(heunLike, "\"mine\"", "\"my method\""), 1,
         "may hold lowercase letters, digits and hyphens only"},
        {"name in capitals", replaced(heunLike, "\"mine\"", "\"RK4\""), 1, "may hold lowercase letters"},
        {"name too long", replaced(heunLike, "\"mine\"", "\"" + std::string(33, 'm') + "\""), 1,
         "the name must have 1 to 32 characters"},
        {"a built-in's name", replaced(heunLike, "\"mine\"", "\"rk4\""), 1, "the name \"rk4\" is taken"},
        {"--method's word", replaced(heunLike, "\"mine\"", "\"all\""), 1, "the name \"all\" is taken"},
        {"no title", replaced(heunLike, "title = \"Mine\"\n", ""), 1, "the field \"title\" is missing"},
        {"empty title", replaced(heunLike, "\"Mine\"", "\"\""), 2, "the title must have 1 to 64 bytes"},
        {"title with a control character", replaced(heunLike, "\"Mine\"", "\"Mi\\u0007ne\""), 2,
         "the title holds a control character"},
        {"colour by name", heunLike + "colour = \"red\"\n", 6, "the colour must be a string \"#rrggbb\""},
        {"colour as a number", heunLike + "colour = 0x112233\n", 6, "the colour must be a string"},
        {"no kind", replaced(heunLike, "kind = \"runge-kutta\"\n", ""), 1, "the field \"kind\" is missing"},
        {"unknown kind", replaced(heunLike, "\"runge-kutta\"", "\"multistep\""), 3,
         "the kind \"multistep\" is neither \"runge-kutta\" nor \"splitting\""},
        {"unknown field", heunLike + "gamma = 1\n", 6, "unknown field \"gamma\""},
        {"a splitting field in a tableau", heunLike + "kick = [1]\n", 6, "unknown field \"kick\""},
        {"no A", replaced(heunLike, "A = [[0, 0], [1, 0]]\n", ""), 3, "the field \"A\" is missing"},
        {"A a number", replaced(heunLike, "[[0, 0], [1, 0]]", "1"), 4, "A must be an array of rows"},
        {"A empty", replaced(heunLike, "[[0, 0], [1, 0]]", "[]"), 4, "A is empty"},
        {"A's row a number", replaced(heunLike, "[[0, 0], [1, 0]]", "[0, 1]"), 4, "A row 1 must be an array"},
        {"A not square", replaced(heunLike, "[[0, 0], [1, 0]]", "[[0, 0], [1]]"), 4,
         "A row 2 has 1 value, not 2 (A must be s x s: it has 2 rows)"},
        {"A over 16 stages", replaced(heunLike, "[[0, 0], [1, 0]]", rows(17)), 4, "A has 17 rows: at most 16 stages"},
        {"b too long", replaced(heunLike, "[\"1/2\", \"1/2\"]", "[0, 0, 1]"), 5,
         "b has 3 values, not 2 (one per stage: A has 2 rows)"},
        {"c too short", heunLike + "c = [0]\n", 6, "c has 1 value, not 2"},
        {"b a string", replaced(heunLike, "[\"1/2\", \"1/2\"]", "\"1/2, 1/2\""), 5, "b must be an array of values"},
        {"a value of another type", replaced(heunLike, "[\"1/2\", \"1/2\"]", "[true, 1]"), 5,
         "b[1] must be a number or a string of arithmetic"},
        {"an expression that does not parse", replaced(heunLike, "[\"1/2\", \"1/2\"]", "[\"1/\", \"1/2\"]"), 5,
         "b[1] = \"1/\": at character 3: the expression ends"},
        {"an expression that is not finite", replaced(heunLike, "[[0, 0], [1, 0]]", "[[0, 0], [\"1/0\", 0]]"), 4,
         "A row 2[1] = \"1/0\": at character 2: division by zero"},
        {"an expression too long", replaced(heunLike, "\"1/2\", \"1/2\"]", "\"" + std::string(1001, '1') + "\", 0]"), 5,
         "longer than 1000 characters"},
        {"infinity", replaced(heunLike, "[\"1/2\", \"1/2\"]", "[inf, 0]"), 5, "b[1] is not a finite number"},
        {"not a number", replaced(heunLike, "[\"1/2\", \"1/2\"]", "[1, nan]"), 5, "b[2] is not a finite number"},
        {"no drift", replaced(verletLike, "drift = [1, 0]\n", ""), 3, "the field \"drift\" is missing"},
        {"drift shorter than kick", replaced(verletLike, "[1, 0]", "[1]"), 5,
         "drift has 1 value, not 2 (as many as kick)"},
        {"kick over 16 stages", replaced(verletLike, "[0.5, 0.5]", zeros(17)), 4, "kick has 17 values: at most 16 stages"},
        {"a tableau field in a splitting", verletLike + "A = [[1]]\n", 6, "unknown field \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const MethodFileResult r = parseMethodFile(c.text, "bad.toml");
        EXPECT_FALSE(r.ok());
        const std::string at = "bad.toml:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(r.error.rfind(at, 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_TRUE(r.warnings.empty());
    }
}

TEST(MethodFile, AFileOver64KilobytesIsRefusedUnread)
{
    testsupport::ScratchFolder dir("method-file");
    const std::string path = dir / "long.toml";
    {
        std::ofstream out(path);
        out << heunLike << "# " << std::string(maxMethodFileBytes, 'x') << "\n";
    }
    const MethodFileResult r = readMethodFile(path);
    EXPECT_EQ(r.error, path + ":1: the file is larger than 64 kB");

    const MethodFileResult missing = readMethodFile(dir / "none.toml");
    EXPECT_TRUE(missing.unreadable);
    EXPECT_EQ(missing.error.rfind(dir / "none.toml: cannot be read (", 0), 0u) << missing.error;
}

// A method that is not consistent loads, with a warning on the line of the coefficients that do
// not sum to 1: a student sees it fail.
TEST(MethodFile, InconsistentMethodsLoadWithAWarning)
{
    struct Case {
        const char* fault;
        std::string text;
        std::vector<std::string> warnings;
    } cases[] = {
        {"weights", replaced(heunLike, "[\"1/2\", \"1/2\"]", "[\"1/2\", \"1/3\"]"),
         {"bad.toml:5: warning: the weights b sum to 0.8333333333, not 1: the method is not consistent"}},
        {"kicks and drifts", replaced(replaced(verletLike, "[0.5, 0.5]", "[0.5, 0.6]"), "[1, 0]", "[1, 0.5]"),
         {"bad.toml:4: warning: the kicks sum to 1.1, not 1", "bad.toml:5: warning: the drifts sum to 1.5, not 1"}},
        {"nodes", heunLike + "c = [0, \"1/2\"]\n", {"bad.toml:6: warning: c[2] is not the sum of A's row 2"}},
        {"none: nodes that are the row sums", heunLike + "c = [0, \"3/3\"]\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const MethodFileResult r = parseMethodFile(c.text, "bad.toml");
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.warnings.size(), c.warnings.size());
        for (size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_EQ(r.warnings[i].rfind(c.warnings[i], 0), 0u) << r.warnings[i];
    }
}

TEST(MethodFile, ValuesAreNumbersOrArithmetic)
{
    const MethodFileResult r = parseMethodFile(replaced(heunLike, "[\"1/2\", \"1/2\"]", "[0.25, \"3/4\"]") +
                                                   "colour = \"#a0B1c2\"\n",
                                               "mine.toml");
    ASSERT_TRUE(r.ok()) << r.error;
    const MethodDefinition& d = r.definition;
    EXPECT_EQ(d.name, "mine");
    EXPECT_EQ(d.title, "Mine");
    EXPECT_TRUE(d.hasColour);
    EXPECT_EQ(d.colour, 0xA0B1C2u);
    ASSERT_EQ(d.scheme.kind, SchemeKind::RungeKutta);
    const ButcherTableau& t = d.scheme.tableau;
    EXPECT_EQ(t.stages, 2);
    EXPECT_EQ(t.a[1][0], 1.0);
    EXPECT_EQ(t.b[0], 0.25);
    EXPECT_EQ(t.b[1], 0.75);
    // c defaults to the row sums
    EXPECT_EQ(t.c[0], 0.0);
    EXPECT_EQ(t.c[1], 1.0);
    EXPECT_EQ(r.nameLine, 1);
}

// Titles in any script read back as written; letters where TOML allows none are a fault like any
// other, whatever their script.
TEST(MethodFile, TitlesInAnyScript)
{
    for (const char* title : {"Størmer–Verlet", "Gauß–Legendre", "Эйлер", "λ-стабильный", "Ñandú ÿ", "ﬆﻼ", "オイラー法、改"}) {
        SCOPED_TRACE(title);
        const MethodFileResult r = parseMethodFile(replaced(heunLike, "\"Mine\"", std::string("\"") + title + "\""), "t.toml");
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.definition.title, title);
    }
    for (const char* key : {"ñame = 1\n", "b2 = 1Ñ\n", "# fine: Ñ\ntítle = 2\n", "b3 = 2\xEF\xBB\x9F\n", "b4 = 3、\n", "b5 = [1,\u2028]\n", "b6 = 1\u00a0\n"}) {
        SCOPED_TRACE(key);
        const MethodFileResult r = parseMethodFile(heunLike + key, "t.toml");
        EXPECT_NE(r.error.find(": not TOML: "), std::string::npos) << r.error;
    }
    const MethodFileResult privateUse = parseMethodFile(heunLike + "# \xF3\xB0\x82\x80\n", "t.toml");
    EXPECT_EQ(privateUse.error, "t.toml:6: a character of the Private Use Area from U+F0080 to U+FFFFF stands here");
    // TOML allows control characters nowhere but tab and line ends; a byte order mark may lead
    const MethodFileResult control = parseMethodFile(heunLike + "c = [0,\v 1]\n", "t.toml");
    EXPECT_EQ(control.error, "t.toml:6: not TOML: a control character (U+000B) stands here");
    const MethodFileResult marked = parseMethodFile("\xEF\xBB\xBF" + heunLike, "t.toml");
    EXPECT_TRUE(marked.ok()) << marked.error;
}

// The shipped examples read without a word and are what the books say of them.
TEST(MethodFile, ShippedExamplesAreWhatTheBooksSay)
{
    struct Case {
        const char* file;
        const char* name;
        SchemeKind kind;
        int stages;
        int order;
        bool symplectic;
        bool implicit;
        double stable;  // y*: inf for every step, 0 for none, else the end of the imaginary interval
    } cases[] = {
        {"heun.toml", "heun", SchemeKind::RungeKutta, 2, 2, false, false, 0.0},
        {"ralston3.toml", "ralston3", SchemeKind::RungeKutta, 3, 3, false, false, std::sqrt(3.0)},
        {"kutta38.toml", "kutta38", SchemeKind::RungeKutta, 4, 4, false, false, 2.0 * std::sqrt(2.0)},
        {"gauss-legendre2.toml", "gauss-legendre2", SchemeKind::RungeKutta, 2, 4, true, true, INFINITY},
        {"radau2a.toml", "radau2a", SchemeKind::RungeKutta, 2, 3, false, true, INFINITY},
        {"forest-ruth.toml", "forest-ruth", SchemeKind::Splitting, 4, 4, true, false, 1.5734},
        {"pefrl.toml", "pefrl", SchemeKind::Splitting, 5, 4, true, false, 2.9894},
        {"rk4-mistyped.toml", "rk4-mistyped", SchemeKind::RungeKutta, 4, 1, false, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const MethodFileResult r = readMethodFile(std::string("methods/") + c.file);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.warnings.empty());
        EXPECT_EQ(r.definition.name, c.name);
        EXPECT_EQ(r.definition.scheme.kind, c.kind);
        const MethodAnalysis a = analyseMethod(r.definition.scheme);
        EXPECT_EQ(a.stages, c.stages);
        EXPECT_EQ(a.order, c.order);
        EXPECT_EQ(a.symplectic, c.symplectic);
        EXPECT_EQ(a.implicit, c.implicit);
        if (std::isinf(c.stable)) {
            EXPECT_TRUE(std::isinf(a.stableImaginary));
        } else {
            // the closed forms to round-off, the splitting methods' to the digits given
            EXPECT_NEAR(a.stableImaginary, c.stable, 1e-4);
        }
    }
    // Forest and Ruth's method is Yoshida's triple jump of position Verlet steps: the same stable
    // stretch as Yoshida's velocity-Verlet form.
    const MethodAnalysis forestRuth = analyseMethod(readMethodFile("methods/forest-ruth.toml").definition.scheme);
    const MethodAnalysis yoshida = analyseMethod(*methodInfo(methodNamed("yoshida4")).scheme);
    EXPECT_NEAR(forestRuth.stableImaginary, yoshida.stableImaginary, 1e-12);
}

// A method written out as a file's lines (as experiments carry methods) reads back as the same
// method, bit for bit: the shipped examples, whose values are typed as arithmetic, and one whose
// title needs escaping and whose nodes are not A's row sums (kept, with the reader's warning).
TEST(MethodFile, WrittenOutAMethodReadsBackBitForBit)
{
    std::vector<MethodFileResult> read;
    for (const char* file : {"heun.toml", "ralston3.toml", "kutta38.toml", "gauss-legendre2.toml", "radau2a.toml",
                             "forest-ruth.toml", "pefrl.toml", "rk4-mistyped.toml"})
        read.push_back(readMethodFile(std::string("methods/") + file));
    read.push_back(parseMethodFile(replaced(heunLike, "title = \"Mine\"", "title = \"Mine \\\"ü\\\" \\\\ ok\"\nc = [0, 0.5]"),
                                   "odd.toml"));
    for (const MethodFileResult& r : read) {
        SCOPED_TRACE(r.definition.name);
        ASSERT_TRUE(r.ok()) << r.error;
        const std::string text = methodFileText(r.definition);
        const MethodFileResult again = parseMethodFile(text, "again.toml");
        ASSERT_TRUE(again.ok()) << again.error << "\n" << text;
        EXPECT_EQ(again.warnings.size(), r.warnings.size()) << text;
        EXPECT_EQ(again.definition.name, r.definition.name);
        EXPECT_EQ(again.definition.title, r.definition.title);
        const MethodScheme& a = r.definition.scheme;
        const MethodScheme& b = again.definition.scheme;
        ASSERT_EQ(a.kind, b.kind);
        if (a.kind == SchemeKind::Splitting) {
            ASSERT_EQ(a.splitting.stages, b.splitting.stages);
            for (int i = 0; i < a.splitting.stages; ++i) {
                EXPECT_EQ(a.splitting.kick[i], b.splitting.kick[i]);
                EXPECT_EQ(a.splitting.drift[i], b.splitting.drift[i]);
            }
            continue;
        }
        ASSERT_EQ(a.tableau.stages, b.tableau.stages);
        for (int i = 0; i < a.tableau.stages; ++i) {
            for (int j = 0; j < a.tableau.stages; ++j)
                EXPECT_EQ(a.tableau.a[i][j], b.tableau.a[i][j]);
            EXPECT_EQ(a.tableau.b[i], b.tableau.b[i]);
            EXPECT_EQ(a.tableau.c[i], b.tableau.c[i]);
        }
    }
}

// A loaded method joins the registry after the built-ins, with what its scheme says of it; loaded
// again under the same name it replaces its row in place.
TEST(MethodFile, LoadedMethodsJoinTheRegistry)
{
    std::vector<std::string> warnings;
    Method heun;
    ASSERT_EQ(loadMethodFile("methods/heun.toml", warnings, &heun), "");
    EXPECT_TRUE(warnings.empty());
    EXPECT_GE(heun.index(), builtinMethodCount);
    const MethodInfo& row = methodInfo(heun);
    EXPECT_EQ(findMethod("heun"), &row);
    EXPECT_EQ(row.method, heun);
    EXPECT_STREQ(row.title, "Heun");
    EXPECT_EQ(row.colour, 0x882255u);
    EXPECT_EQ(row.order, 2);
    EXPECT_FALSE(row.symplectic);
    EXPECT_FALSE(row.implicit);
    EXPECT_FALSE(row.adaptive);
    EXPECT_EQ(row.forceEvaluations, 2);
    EXPECT_EQ(row.step, nullptr);  // stepped through its scheme
    ASSERT_NE(row.scheme, nullptr);
    EXPECT_EQ(row.scheme->tableau.stages, 2);
    EXPECT_EQ(row.labKey, 0);
    EXPECT_EQ(row.demonstration, -1);

    // again, with another title: the same row, the same place for its name
    testsupport::ScratchFolder dir("method-file");
    const std::string path = dir / "heun.toml";
    {
        std::ofstream out(path);
        out << replaced(replaced(heunLike, "\"mine\"", "\"heun\""), "\"Mine\"", "\"Heun again\"");
    }
    const int count = methodCount();
    const char* name = row.name;
    Method again;
    ASSERT_EQ(loadMethodFile(path, warnings, &again), "");
    EXPECT_EQ(again, heun);
    EXPECT_EQ(methodCount(), count);
    EXPECT_EQ(&methodInfo(again), &row);
    EXPECT_EQ(row.name, name);
    EXPECT_STREQ(row.title, "Heun again");

    // a method that names no colour gets one no built-in has
    Method ralston;
    ASSERT_EQ(loadMethodFile("methods/ralston3.toml", warnings, &ralston), "");
    std::set<unsigned> builtInColours;
    for (int i = 0; i < builtinMethodCount; ++i)
        builtInColours.insert(allMethods()[static_cast<size_t>(i)].colour);
    EXPECT_EQ(builtInColours.count(methodInfo(ralston).colour), 0u);
    EXPECT_EQ(methodInfo(ralston).forceEvaluations, 3);
    EXPECT_EQ(methodInfo(ralston).order, 3);

    // the built-ins stay first and where they were
    for (int i = 0; i < builtinMethodCount; ++i)
        EXPECT_EQ(allMethods()[static_cast<size_t>(i)].method.index(), i);
}

// At most 16 methods from files in one process; the one too many is refused with its file and line.
// In a child process, so that the full registry does not meet this binary's other tests.
TEST(MethodFile, AtMostSixteenMethodsFromFiles)
{
    EXPECT_EXIT(
        {
            testsupport::ScratchFolder dir("method-limit");
            bool asExpected = true;
            const int room = maxLoadedMethods - (methodCount() - builtinMethodCount);
            for (int i = 0; i <= room; ++i) {
                const std::string path = dir / ("m" + std::to_string(i) + ".toml");
                {
                    std::ofstream out(path);
                    out << replaced(heunLike, "\"mine\"", "\"m" + std::to_string(i) + "\"");
                }
                std::vector<std::string> warnings;
                const std::string problem = loadMethodFile(path, warnings);
                if (i < room)
                    asExpected = asExpected && problem.empty();
                else
                    asExpected = asExpected && problem == path + ":1: more than 16 methods from files";
            }
            asExpected = asExpected && methodCount() == builtinMethodCount + maxLoadedMethods;
            std::exit(asExpected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
