// pendulum-study with methods from files and its analyse sub-command, run as a user runs them: a
// subprocess per command line (each its own registry), its output, its status.
#include "pendulum/Methods.h"
#include "tests/study/StudyProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using studyprocess::quoted;
using studyprocess::Result;

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        result.push_back(w);
    return result;
}

class StudyMethods : public studyprocess::StudyProcess {
protected:
    StudyMethods() : StudyProcess("study-methods") {}
};

// The shipped files, as --method-file arguments.
const char* const shippedFiles[] = {"heun.toml",   "ralston3.toml", "kutta38.toml", "gauss-legendre2.toml",
                                    "radau2a.toml", "forest-ruth.toml", "pefrl.toml", "rk4-mistyped.toml"};

std::vector<std::string> withShippedFiles(std::vector<std::string> args)
{
    for (const char* file : shippedFiles) {
        args.push_back("--method-file");
        args.push_back(std::string("methods/") + file);
    }
    return args;
}

// analyse's last lines: `order <name> <p>`, `symplectic <name> yes|no`, `stable-h <name> <h*>`,
// by name.
struct Verdict {
    int order = -1;
    std::string symplectic;
    std::string stableH;
};

std::map<std::string, Verdict> verdicts(const std::string& out)
{
    std::map<std::string, Verdict> found;
    for (const std::string& line : lines(out)) {
        const std::vector<std::string> w = words(line);
        if (w.size() != 3)
            continue;
        if (w[0] == "order")
            found[w[1]].order = std::stoi(w[2]);
        else if (w[0] == "symplectic")
            found[w[1]].symplectic = w[2];
        else if (w[0] == "stable-h")
            found[w[1]].stableH = w[2];
    }
    return found;
}

// stable-h against y* / omega0: "inf", "0", or the value to the six digits it is printed with.
void expectStableStep(const std::string& printed, double yStar, double omega0)
{
    if (std::isinf(yStar)) {
        EXPECT_EQ(printed, "inf");
    } else if (yStar == 0.0) {
        EXPECT_EQ(printed, "0");
    } else {
        EXPECT_NEAR(std::stod(printed), yStar / omega0, 1e-5 * yStar / omega0) << printed;
    }
}

// The built-ins' stable steps as the theory gives them, at the default pendulum and at another:
// none for forward Euler and the midpoint method, 2 / omega0 for the symplectic Euler and Verlet,
// 2 sqrt(2) / omega0 for RK4, every step for the implicit methods. The last lines come one of each
// a method, in the registry's order.
TEST_F(StudyMethods, AnalyseGivesTheBuiltInsOrdersAndStableSteps)
{
    const std::map<std::string, double> yStar = {
        {"euler", 2.0},           {"midpoint", 0.0},       {"rk4", 2.0 * std::sqrt(2.0)},
        {"explicit-euler", 0.0},  {"verlet", 2.0},         {"implicit-euler", INFINITY},
        {"implicit-midpoint", INFINITY},
    };
    struct Model {
        const char* name;
        std::vector<std::string> args;
        double omega0;
    } models[] = {
        {"default", {}, std::sqrt(9.81 / 6.0)},
        {"the Moon, a short rod", {"--gravity", "1.62", "--length", "0.5"}, std::sqrt(1.62 / 0.5)},
    };
    for (const Model& model : models) {
        SCOPED_TRACE(model.name);
        std::vector<std::string> args{"analyse"};
        args.insert(args.end(), model.args.begin(), model.args.end());
        const Result r = study(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> said = lines(r.out);
        ASSERT_GE(said.size(), 3 * allMethods().size());
        const size_t first = said.size() - 3 * allMethods().size();
        for (const MethodInfo& m : allMethods()) {
            SCOPED_TRACE(m.name);
            const size_t at = first + 3 * static_cast<size_t>(m.method.index());
            EXPECT_EQ(said[at], "order " + std::string(m.name) + " " + std::to_string(m.order));
            EXPECT_EQ(said[at + 1], "symplectic " + std::string(m.name) + (m.symplectic ? " yes" : " no"));
            const std::vector<std::string> stable = words(said[at + 2]);
            ASSERT_EQ(stable.size(), 3u);
            EXPECT_EQ(stable[0], "stable-h");
            EXPECT_EQ(stable[1], m.name);
            const auto expected = yStar.find(m.name);
            if (expected != yStar.end()) {
                expectStableStep(stable[2], expected->second, model.omega0);
            } else {
                EXPECT_GT(std::stod(stable[2]), 0.0);  // Dormand-Prince's and Yoshida's: some step
            }
        }
    }
    // Dormand-Prince is said to be adaptive
    const Result dopri = study({"analyse", "--method", "dopri5"});
    EXPECT_NE(dopri.out.find("adaptive: it chooses its own steps"), std::string::npos) << dopri.out;
}

TEST_F(StudyMethods, AnalyseGivesTheShippedFilesOrdersAndStableSteps)
{
    struct Case {
        const char* name;
        int order;
        const char* symplectic;
        double yStar;  // NaN: no closed form, checked only to be a positive number
    } cases[] = {
        {"heun", 2, "no", 0.0},
        {"ralston3", 3, "no", std::sqrt(3.0)},
        {"kutta38", 4, "no", 2.0 * std::sqrt(2.0)},
        {"gauss-legendre2", 4, "yes", INFINITY},
        {"radau2a", 3, "no", INFINITY},
        {"forest-ruth", 4, "yes", NAN},
        {"pefrl", 4, "yes", NAN},
        {"rk4-mistyped", 1, "no", 0.0},  // the order conditions catch the typo
    };
    // at parameters of another pendulum: Mars, a 2 m rod
    const double omega0 = std::sqrt(3.71 / 2.0);
    const Result r = study(withShippedFiles({"analyse", "--gravity", "3.71", "--length", "2"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::map<std::string, Verdict> said = verdicts(r.out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(said.count(c.name), 1u);
        const Verdict& v = said.at(c.name);
        EXPECT_EQ(v.order, c.order);
        EXPECT_EQ(v.symplectic, c.symplectic);
        if (std::isnan(c.yStar)) {
            EXPECT_GT(std::stod(v.stableH), 0.0);
        } else {
            expectStableStep(v.stableH, c.yStar, omega0);
        }
    }
    // the analysis shows where the typo is: the second-order condition's residual, 1/12
    const Result typo = study({"analyse", "--method-file", "methods/rk4-mistyped.toml", "--method", "rk4-mistyped"});
    ASSERT_EQ(typo.status, 0) << typo.err;
    bool secondOrderFails = false;
    for (const std::string& line : lines(typo.out))
        secondOrderFails = secondOrderFails ||
                           words(line) == std::vector<std::string>{"2", "1", "8.333e-02", "not", "satisfied"};
    EXPECT_TRUE(secondOrderFails) << typo.out;
    EXPECT_NE(typo.out.find("R(z) = 1 + z + 5 z^2/12 + z^3/12 + z^4/48"), std::string::npos) << typo.out;
}

// Every sub-command that takes --method takes --method-file too: the file's method is chosen by its
// name and is part of --method all.
TEST_F(StudyMethods, EverySubCommandWithMethodTakesMethodFiles)
{
    struct Case {
        std::vector<std::string> args;  // with --method heun
        const char* mentions;           // what shows the method ran
    } cases[] = {
        {{"run", "--steps", "10"}, "method    heun (Heun)"},
        {{"drift", "--steps", "500"}, "\nheun "},
        {{"convergence", "--halvings", "2"}, "\norder heun "},
        {{"period", "--amplitude", "30"}, "heun with h = 0.02 s"},
        {{"area", "--steps", "100"}, "\narea heun "},
        {{"work", "--halvings", "2"}, "\nheun (Heun)\n"},
        {{"analyse"}, "\norder heun 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        for (const char* w : {"--method-file", "methods/heun.toml", "--method", "heun"})
            args.push_back(w);
        const Result r = study(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        const Result help = study({c.args[0], "--help"});
        EXPECT_NE(help.out.find("--method-file"), std::string::npos);
    }
    // with --method all, after the built-ins, in the order the files are given
    const Result all = study({"area", "--steps", "100", "--method-file", "methods/pefrl.toml", "--method-file",
                              "methods/heun.toml"});
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> said = lines(all.out);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2].rfind("area pefrl ", 0), 0u);
    EXPECT_EQ(said.back().rfind("area heun ", 0), 0u);
    // and in the CSV under its name
    const Result csv = study({"run", "--method-file", "methods/pefrl.toml", "--method", "pefrl", "--steps", "3",
                              "--csv", "-"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines(csv.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].rfind("0.059999999999999998,pefrl,0.02,", 0), 0u) << rows[4];
}

// The convergence study finds every shipped method's order, the mistyped RK4's first order included.
TEST_F(StudyMethods, ConvergenceFitsTheShippedFilesOrders)
{
    const Result r = study(withShippedFiles({"convergence", "--method", "all"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::map<std::string, double> expected = {
        {"heun", 2}, {"ralston3", 3}, {"kutta38", 4}, {"gauss-legendre2", 4},
        {"radau2a", 3}, {"forest-ruth", 4}, {"pefrl", 4}, {"rk4-mistyped", 1},
    };
    int found = 0;
    for (const std::string& line : lines(r.out)) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 3 && w[0] == "order" && expected.count(w[1])) {
            SCOPED_TRACE(w[1]);
            ++found;
            // the slope of the finer steps' errors, within 0.15 of the theory's order
            EXPECT_NEAR(std::stod(w[2]), expected.at(w[1]), 0.15);
        }
    }
    EXPECT_EQ(found, 8);
}

TEST_F(StudyMethods, SymplecticFilesKeepTheArea)
{
    const Result r = study({"area", "--steps", "10000", "--method-file", "methods/gauss-legendre2.toml",
                            "--method-file", "methods/forest-ruth.toml", "--method-file", "methods/pefrl.toml"});
    ASSERT_EQ(r.status, 0) << r.err;
    int found = 0;
    for (const std::string& line : lines(r.out)) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 3 && w[0] == "area" &&
            (w[1] == "gauss-legendre2" || w[1] == "forest-ruth" || w[1] == "pefrl")) {
            SCOPED_TRACE(w[1]);
            ++found;
            // 10 000 determinants, each 1 to a few roundings
            EXPECT_NEAR(std::stod(w[2]), 1.0, 1e-9);
        }
    }
    EXPECT_EQ(found, 3);
}

// A bad file is a usage error: status 2, its file and line and what is wrong, then the hint. A file
// that loads with a warning says so and the command runs.
TEST_F(StudyMethods, BadFilesAreStatusTwoWithFileAndLine)
{
    const std::string good = "name = \"mine\"\ntitle = \"Mine\"\nkind = \"runge-kutta\"\nA = [[0]]\nb = [1]\n";
    struct Case {
        const char* fault;
        std::string text;  // "" for a file that does not exist
        std::string says;  // after "pendulum-study drift: "
    } cases[] = {
        {"no b", "name = \"mine\"\ntitle = \"Mine\"\nkind = \"runge-kutta\"\nA = [[0]]\n", "bad.toml:3: the field \"b\" is missing"},
        {"an expression", good + "c = [\"1/*2\"]\n", "bad.toml:6: c[1] = \"1/*2\": at character 3: expected a number"},
        {"a built-in's name", "name = \"verlet\"\n", "bad.toml:1: the name \"verlet\" is taken"},
        {"not TOML", "name = mine\n", "bad.toml:1: not TOML"},
        {"no such file", "", "--method-file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string path = c.text.empty() ? scratch / "none.toml" : write("bad.toml", c.text);
        const Result r = study({"drift", "--method-file", path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::vector<std::string> said = lines(r.err);
        ASSERT_EQ(said.size(), 2u) << r.err;
        const std::string expected = "pendulum-study drift: " +
                                     (c.text.empty() ? c.says + path + ": cannot be read" : scratch.path() + "/" + c.says);
        EXPECT_EQ(said[0].rfind(expected, 0), 0u) << said[0];
        EXPECT_EQ(said[1], "Run 'pendulum-study drift --help' for the options.");
    }
    const std::string other = write("other.toml", good);
    const std::string halved = write("halved.toml", "name = \"halved\"\ntitle = \"Halved\"\nkind = \"runge-kutta\"\n"
                                                    "A = [[0]]\nb = [0.5]\n");
    const Result warned = study({"run", "--method-file", other, "--method-file", halved, "--method", "halved",
                                 "--steps", "5"});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_EQ(warned.err, "pendulum-study run: " + halved +
                              ":5: warning: the weights b sum to 0.5, not 1: the method is not consistent (it does not "
                              "follow the motion however small the step)\n");
}

// A run that blows up stops there, says when, and the others go on; the command still succeeds.
TEST_F(StudyMethods, ARunThatBlowsUpStopsAndTheOthersGoOn)
{
    // friction b = 100 at h = 0.05: the explicit Runge-Kutta methods multiply omega by about 1 - b h
    const std::vector<std::string> stiff{"--damping", "100", "--h", "0.05"};
    std::vector<std::string> drift{"drift", "--steps", "200"};
    drift.insert(drift.end(), stiff.begin(), stiff.end());
    const Result r = study(drift);
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> rows;
    for (const std::string& line : lines(r.out)) {
        const std::vector<std::string> w = words(line);
        if (!w.empty() && findMethod(w[0]))
            rows.emplace(w[0], line);  // the table's row, not the note after it
    }
    ASSERT_EQ(rows.size(), allMethods().size()) << r.out;
    const std::string blewUp = "blew up at t = 0.7 s";
    EXPECT_EQ(rows["explicit-euler"].substr(rows["explicit-euler"].size() - blewUp.size()), blewUp);
    for (const char* steady : {"euler", "verlet", "implicit-euler", "dopri5"})
        EXPECT_EQ(rows[steady].find("blew up"), std::string::npos) << rows[steady];
    EXPECT_NE(r.out.find("\nexplicit-euler blew up at t = 0.7 s (|omega| passed"), std::string::npos) << r.out;

    // the CSV ends at the last finite state, and standard error says why
    std::vector<std::string> run{"run", "--method", "explicit-euler", "--steps", "200", "--csv", "-"};
    run.insert(run.end(), stiff.begin(), stiff.end());
    const Result csv = study(run);
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(lines(csv.out).size(), 1u + 14u);  // the header, t = 0 and 13 steps
    EXPECT_EQ(csv.err.rfind("pendulum-study run: explicit-euler blew up at t = 0.7 s (", 0), 0u) << csv.err;
}

}  // namespace
