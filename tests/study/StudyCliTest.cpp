#include "../pendulum/MethodExpectations.h"
#include "pendulum/Angles.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodRun.h"
#include "pendulum/ReferenceMotion.h"
#include "pendulum/SwingEnergy.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path)
{
    return testsupport::readFile(path.string());
}

std::string shellQuoted(const std::string& word)
{
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string commandLine(const std::vector<std::string>& words)
{
    std::string command = shellQuoted(STUDY_PATH);
    for (const std::string& w : words)
        command += " " + shellQuoted(w);
    return command;
}

// Runs the tool in a scratch folder of its own.
class StudyCli : public ::testing::Test {
protected:
    // Runs the tool with the words given; `prefix` goes before it in the shell (e.g. a ulimit),
    // standard output goes to `out` (a file or device in the scratch folder by default).
    Result study(const std::vector<std::string>& words, const std::string& prefix = "",
                 const std::string& out = "") const
    {
        const std::string outPath = out.empty() ? (dir / "out").string() : out;
        const std::string command = prefix + " " + commandLine(words) + " >" + shellQuoted(outPath) + " 2>" +
                                    shellQuoted((dir / "err").string());
        const int raw = std::system(("sh -c " + shellQuoted(command)).c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = out.empty() ? slurp(dir / "out") : "";
        r.err = slurp(dir / "err");
        fs::remove(dir / "out");
        fs::remove(dir / "err");
        return r;
    }

    // Files in the scratch folder.
    std::vector<std::string> leftovers() const { return scratch.names(); }

    testsupport::ScratchFolder scratch{"study-cli"};
    fs::path dir{scratch.path()};
};

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// Width and height from a PNG's header chunk; {0, 0} when it is not a PNG.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes)
{
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto word = [&](size_t at) {
        unsigned v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST_F(StudyCli, HelpAndVersion)
{
    const Result top = study({"--help"});
    EXPECT_EQ(top.status, 0);
    for (const char* sub : {"run", "drift", "convergence", "period"})
        EXPECT_NE(top.out.find(sub), std::string::npos) << sub;
    struct Case {
        const char* command;
        const char* mentions;
    } subs[] = {{"run", "--csv"}, {"drift", "--svg"}, {"convergence", "--halvings"}, {"period", "--theta0"}};
    for (const Case& c : subs) {
        SCOPED_TRACE(c.command);
        const Result r = study({c.command, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.mentions), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    const Result version = study({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pendulum-study 1.1.0\n");
}

TEST_F(StudyCli, BadInputNamesTheOptionAndExitsWithTwo)
{
    struct Case {
        std::vector<std::string> words;
        const char* names;  // what the message must mention
    } cases[] = {
        {{"run", "--method", "leapfrog"}, "--method"},
        {{"drift", "--method", "rk5"}, "--method"},
        {{"run", "--method", "rk4", "--h", "0"}, "--h"},
        {{"run", "--method", "rk4", "--h", "-0.1"}, "--h"},
        {{"run", "--method", "rk4", "--h", "2.5"}, "--h"},
        {{"run", "--method", "rk4", "--h", "fast"}, "--h"},
        {{"run", "--method", "rk4", "--steps", "100000001"}, "--steps"},
        {{"run", "--method", "rk4", "--steps", "0"}, "--steps"},
        {{"run", "--method", "rk4", "--steps", "2.5"}, "--steps"},
        {{"run", "--method", "rk4", "--time", "1e9"}, "--time"},
        {{"run", "--method", "rk4", "--steps", "5", "--time", "1"}, "--steps"},
        {{"run", "--method", "rk4", "--theta0", "0"}, "--theta0"},
        {{"run", "--method", "rk4", "--theta0", "180"}, "--theta0"},
        {{"run", "--method", "rk4", "--theta0", "nan"}, "--theta0"},
        {{"run", "--method", "rk4", "--amplitude", "0"}, "--amplitude"},
        {{"run", "--method", "rk4", "--amplitude", "180"}, "--amplitude"},
        {{"drift", "--amplitude", "45", "--theta0", "135"}, "--amplitude"},
        {{"period", "--amplitude", "10,190"}, "--amplitude"},
        {{"period", "--amplitude", "10", "--theta0", "170"}, "--amplitude"},
        {{"convergence", "--mass", "2"}, "--mass"},  // changes nothing there, so not offered
        {{"period", "--mass", "2"}, "--mass"},
        {{"period", "--theta0", "10,200"}, "--theta0"},
        {{"period", "--theta0", "10,,45"}, "--theta0"},
        {{"period", "--method", "all"}, "--method"},
        {{"convergence", "--halvings", "40"}, "--halvings"},
        {{"convergence", "--h0", "2"}, "--h0"},
        {{"run", "--method", "rk4", "--tol", "0"}, "--tol"},
        {{"run", "--method", "rk4", "--length", "-6"}, "--length"},
        {{"run", "--method", "rk4", "--frobnicate"}, "--frobnicate"},
        {{"run"}, "--method"},
        {{"wobble"}, "wobble"},
        {{"drift", "--svg", "-"}, "--svg"},
        {{"area", "--method", "leapfrog"}, "--method"},
        {{"area", "--h", "-0.02"}, "--h"},
        {{"area", "--steps", "0"}, "--steps"},
        {{"area", "--theta0", "200"}, "--theta0"},
        {{"area", "--svg", "-"}, "--svg"},
        {{"work", "--method", "rk5"}, "--method"},
        {{"work", "--halvings", "0"}, "--halvings"},
        {{"work", "--h0", "-1"}, "--h0"},
        {{"work", "--target", "0"}, "--target"},
        {{"work", "--time", "0.01"}, "--time"},
        {{"run", "--method", "rk4", "--damping", "-0.1"}, "--damping"},
        {{"area", "--drive-frequency", "-1"}, "--drive-frequency"},
        {{"convergence", "--drive-amplitude", "lots"}, "--drive-amplitude"},
        {{"work", "--damping", "nan"}, "--damping"},
        {{"drift", "--damping", "-0.05"}, "--damping"},
        {{"drift", "--drive-frequency", "-2"}, "--drive-frequency"},
        {{"period", "--damping", "0.1"}, "--damping"},  // a period needs a free swing
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& w : c.words)
            shown += w + " ";
        SCOPED_TRACE(shown);
        const Result r = study(c.words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::vector<std::string> said = lines(r.err);
        ASSERT_EQ(said.size(), 2u) << r.err;
        EXPECT_NE(said[0].find(c.names), std::string::npos) << said[0];
        EXPECT_NE(said[1].find("--help"), std::string::npos) << said[1];
    }
}

TEST_F(StudyCli, EachSubCommandPrintsItsTable)
{
    const Result run = study({"run", "--method", "rk4", "--steps", "100"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> runLines = lines(run.out);
    ASSERT_GE(runLines.size(), 7u);
    for (const char* key : {"method", "steps", "start", "final", "exact", "error", "energy"}) {
        bool found = false;
        for (const std::string& l : runLines)
            found = found || l.rfind(key, 0) == 0;
        EXPECT_TRUE(found) << key;
    }

    // drift: one row per method of the registry with the behaviour its expectation gives
    const Result drift = study({"drift"});
    EXPECT_EQ(drift.status, 0) << drift.err;
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const MethodExpectation* e = expectationFor(m);
        ASSERT_NE(e, nullptr);
        const std::string behaviour = energyVerdictText(e->energy);
        bool found = false;
        for (const std::string& l : lines(drift.out)) {
            const std::vector<std::string> words = split(l, ' ');
            if (!words.empty() && words[0] == m.name) {
                found = true;
                EXPECT_EQ(l.substr(l.size() - behaviour.size()), behaviour) << l;
            }
        }
        EXPECT_TRUE(found);
    }

    // convergence: the last line of each method's table is "order <method> <slope>"
    const Result convergence = study({"convergence"});
    EXPECT_EQ(convergence.status, 0) << convergence.err;
    const std::vector<std::string> convergenceLines = lines(convergence.out);
    for (const MethodInfo& m : allMethods()) {
        if (m.adaptive)
            continue;
        SCOPED_TRACE(m.name);
        const MethodExpectation* o = expectationFor(m);
        ASSERT_NE(o, nullptr);
        const std::string prefix = std::string("order ") + m.name + " ";
        bool found = false;
        for (size_t i = 0; i < convergenceLines.size(); ++i)
            if (convergenceLines[i].rfind(prefix, 0) == 0) {
                found = true;
                const std::string slope = convergenceLines[i].substr(prefix.size());
                EXPECT_EQ(slope.size(), 4u) << "two decimals: " << slope;
                EXPECT_NEAR(std::stod(slope), o->order, 0.15);
                // the table's end: a blank line or the end of the output follows
                EXPECT_TRUE(i + 1 == convergenceLines.size() || convergenceLines[i + 1].empty());
            }
        EXPECT_TRUE(found);
    }
    EXPECT_NE(convergence.out.find("slope dopri5 "), std::string::npos);

    // period: one row per start angle; the exact motion measures its own period
    // period: one row per amplitude; the exact motion measures its own period; --theta0 gives the
    // same starts from the upward vertical
    for (const std::vector<std::string>& words : {std::vector<std::string>{"period", "--amplitude", "20,90,160"},
                                                  std::vector<std::string>{"period", "--theta0", "160,90,20"}}) {
    const Result period = study(words);
    EXPECT_EQ(period.status, 0) << period.err;
    int rows = 0;
    for (const std::string& l : lines(period.out)) {
        std::vector<std::string> cells;
        for (const std::string& w : split(l, ' '))
            if (!w.empty())
                cells.push_back(w);
        if (cells.size() == 6 && (cells[0] == "20" || cells[0] == "90" || cells[0] == "160")) {
            ++rows;
            const double amplitude = std::stod(cells[0]);
            const ExactMotion exact((180.0 - amplitude) * M_PI / 180.0, PendulumParams{});
            EXPECT_NEAR(std::stod(cells[2]), exact.period(), 1e-9);
            EXPECT_NEAR(std::stod(cells[3]), smallAnglePeriod(PendulumParams{}), 1e-9);
            EXPECT_NEAR(std::stod(cells[4]), 1.0, 1e-6);  // measured / exact
            EXPECT_NEAR(std::stod(cells[5]), exact.period() / smallAnglePeriod(PendulumParams{}), 1e-6);
        }
    }
    EXPECT_EQ(rows, 3);
    }
    // the period grows with the amplitude, as a teacher expects to read it
    const Result growing = study({"period", "--amplitude", "10,90,170"});
    std::vector<double> exactPeriods;
    for (const std::string& l : lines(growing.out)) {
        std::vector<std::string> cells;
        for (const std::string& w : split(l, ' '))
            if (!w.empty())
                cells.push_back(w);
        if (cells.size() == 6 && std::isdigit(static_cast<unsigned char>(cells[0][0])))
            exactPeriods.push_back(std::stod(cells[2]));
    }
    ASSERT_EQ(exactPeriods.size(), 3u);
    EXPECT_LT(exactPeriods[0], exactPeriods[1]);
    EXPECT_LT(exactPeriods[1], exactPeriods[2]);
}

// --amplitude (from the hanging position) and --theta0 (from the upward vertical) name the same
// start; the default is the demonstration's, 45 degrees from hanging.
TEST_F(StudyCli, AmplitudeAndTheta0AreTheSameStart)
{
    const Result byDefault = study({"run", "--method", "verlet", "--steps", "50"});
    const Result amplitude = study({"run", "--method", "verlet", "--steps", "50", "--amplitude", "45"});
    const Result theta0 = study({"run", "--method", "verlet", "--steps", "50", "--theta0", "135"});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(amplitude.out, byDefault.out);
    EXPECT_EQ(theta0.out, byDefault.out);
    EXPECT_NE(byDefault.out.find("amplitude 45 deg (theta0 = 135 deg"), std::string::npos) << byDefault.out;
    // E0 is the swing's energy from the lowest point: m g L (1 - cos 45 deg)
    const double e0 = 1.5 * 9.81 * 6.0 * (1.0 - std::sqrt(0.5));
    char expected[64];
    std::snprintf(expected, sizeof expected, "E0 = %.10g J", e0);
    EXPECT_NE(byDefault.out.find(expected), std::string::npos) << byDefault.out;

    // help says which is which, in metres, with --mass only where it changes a result
    for (const char* command : {"run", "drift", "convergence", "period", "area", "work"}) {
        SCOPED_TRACE(command);
        const Result help = study({command, "--help"});
        EXPECT_NE(help.out.find("--amplitude"), std::string::npos);
        EXPECT_NE(help.out.find("HANGING"), std::string::npos);
        EXPECT_EQ(help.out.find("scene units"), std::string::npos);
        EXPECT_NE(help.out.find("in m"), std::string::npos);
        const bool weighs = std::string(command) == "run" || std::string(command) == "drift";
        EXPECT_EQ(help.out.find("--mass") != std::string::npos, weighs);
    }
}

// area: a table over time, then one line per method in the registry's order, `area <method>
// <factor>`: 1 to round-off for the symplectic methods, below 1 for backward Euler, above for
// forward Euler.
TEST_F(StudyCli, AreaEndsWithOneFactorPerMethod)
{
    const Result r = study({"area", "--method", "all", "--steps", "10000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> said = lines(r.out);
    ASSERT_GT(said.size(), allMethods().size());
    const size_t first = said.size() - allMethods().size();
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const std::vector<std::string> words = split(said[first + static_cast<size_t>(m.method.index())], ' ');
        ASSERT_EQ(words.size(), 3u);
        EXPECT_EQ(words[0], "area");
        EXPECT_EQ(words[1], m.name);
        const double factor = std::stod(words[2]);
        if (m.symplectic) {
            EXPECT_NEAR(factor, 1.0, 1e-12);
        } else if (m.name == std::string("implicit-euler")) {
            EXPECT_LT(factor, 0.01);
        } else if (m.name == std::string("explicit-euler")) {
            EXPECT_GT(factor, 1.1);
        }
    }
    // one method alone, with the model's options: a shorter rod swings faster and shrinks sooner
    const Result one = study({"area", "--method", "implicit-euler", "--steps", "500", "--length", "2", "--gravity", "9.81"});
    ASSERT_EQ(one.status, 0) << one.err;
    const std::vector<std::string> oneLines = lines(one.out);
    ASSERT_FALSE(oneLines.empty());
    const std::vector<std::string> last = split(oneLines.back(), ' ');
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[1], "implicit-euler");
    EXPECT_LT(std::stod(last[2]), 1.0);
}

// With friction or a drive there is no exact motion: the run is measured against the reference
// solution, and the summary and the area table say so.
TEST_F(StudyCli, FrictionAndDriveAreMeasuredAgainstTheReference)
{
    // The CSV: b, A and Omega on every row, marked as measured against the reference, whose state at
    // each row's time gives theta_error and the energy error (E - E_reference) / E0. The fixed-step
    // method's rows are the output steps; dopri5's are its own accepted steps, at their own times.
    const PendulumParams params{9.81, 6.0, 0.2, 1.0, 1.5};
    const PendulumState start{thetaFromAmplitude({45.0, Side::Right}), 0.0};
    const double e0 = swingEnergies(start, params, 1.5).total;
    for (const char* name : {"rk4", "dopri5"}) {
        SCOPED_TRACE(name);
        const bool adaptive = std::string(name) == "dopri5";
        const Result csv = study({"run", "--method", name, "--steps", "50", "--damping", "0.2", "--drive-amplitude",
                                  "1", "--drive-frequency", "1.5", "--csv", "-"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        const std::vector<std::string> rows = lines(csv.out);
        // the header, t = 0, then 50 steps; dopri5 at 1e-8 takes about 0.06 s steps over the 1 s
        ASSERT_GE(rows.size(), adaptive ? 10u : 52u);
        ReferenceMotion reference(start, params);
        long onOutputSteps = 0;
        for (size_t i = 1; i < rows.size(); ++i) {
            const std::vector<std::string> f = split(rows[i], ',');
            ASSERT_EQ(f.size(), 19u) << rows[i];
            EXPECT_EQ(std::vector<std::string>(f.begin() + 15, f.end()),
                      (std::vector<std::string>{"0.2", "1", "1.5", "reference"}));
            const double t = std::strtod(f[0].c_str(), nullptr);
            onOutputSteps += t == static_cast<double>(i - 1) * 0.02 ? 1 : 0;
            const PendulumState truth = reference.at(t);
            const PendulumState s{std::strtod(f[3].c_str(), nullptr), std::strtod(f[4].c_str(), nullptr)};
            const double e = swingEnergies(s, params, 1.5).total;
            EXPECT_EQ(std::strtod(f[9].c_str(), nullptr), s.angle - truth.angle) << rows[i];
            EXPECT_EQ(std::strtod(f[8].c_str(), nullptr), (e - swingEnergies(truth, params, 1.5).total) / e0)
                << rows[i];
        }
        if (adaptive) {
            EXPECT_LT(onOutputSteps, 3);  // t = 0 and, by chance, another
        } else {
            EXPECT_EQ(onOutputSteps, 51);
        }
        // RK4 at h = 0.02 follows the reference to about 1e-8 rad after a second, dopri5 at 1e-8
        // to about its tolerance
        const std::vector<std::string> last = split(rows.back(), ',');
        EXPECT_LT(std::fabs(std::stod(last[9])), 1e-7);
        EXPECT_GT(std::fabs(std::stod(last[9])), 0.0);
    }

    const Result summary = study({"run", "--method", "verlet", "--steps", "50", "--damping", "0.2"});
    ASSERT_EQ(summary.status, 0) << summary.err;
    EXPECT_NE(summary.out.find("\nreference theta = "), std::string::npos) << summary.out;

    // the exact flow shrinks area by e^(-b t), and each factor is shown divided by it: 1 for the
    // symplectic methods, which split friction off, and below 1 for backward Euler
    const Result area = study({"area", "--steps", "1000", "--damping", "0.1"});
    ASSERT_EQ(area.status, 0) << area.err;
    const std::vector<std::string> said = lines(area.out);
    const std::string exactFlow = "exact flow e^(-b t) = ";
    bool flowSaid = false;
    for (const std::string& l : said)
        if (l.rfind(exactFlow, 0) == 0) {
            flowSaid = true;
            EXPECT_NEAR(std::stod(l.substr(exactFlow.size())), std::exp(-0.1 * 20.0), 1e-15);
        }
    EXPECT_TRUE(flowSaid) << area.out;
    EXPECT_NE(area.out.find("divided by the exact flow's e^(-b t)"), std::string::npos) << area.out;
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const std::string prefix = std::string("area ") + m.name + " ";
        bool found = false;
        for (const std::string& l : said)
            if (l.rfind(prefix, 0) == 0) {
                found = true;
                const double relative = std::stod(l.substr(prefix.size()));
                if (m.symplectic) {
                    EXPECT_NEAR(relative, 1.0, 1e-12);  // a thousand e^(-b h) and their rounding
                } else if (m.name == std::string("implicit-euler")) {
                    EXPECT_LT(relative, 0.9);
                }
            }
        EXPECT_TRUE(found);
    }
}

// drift under light friction: each method's energy against the reference's at the same time, so
// that what friction takes from the true motion is not counted; what is left is the method's own:
// backward Euler loses energy, forward Euler gains it, the symplectic methods keep theirs in a band.
TEST_F(StudyCli, DriftUnderFrictionIsJudgedAgainstTheReference)
{
    const Result r = study({"drift", "--damping", "0.05"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("against the reference"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(E - E_ref) / E_ref"), std::string::npos) << r.out;
    std::map<std::string, std::string> verdicts;  // method -> the table's last column
    for (const std::string& l : lines(r.out)) {
        const std::vector<std::string> words = split(l, ' ');
        if (!words.empty() && findMethod(words[0]))
            verdicts[words[0]] = l;
    }
    ASSERT_EQ(verdicts.size(), allMethods().size()) << r.out;
    // semi-implicit Euler's band keeps its size; the other symplectic methods fall behind the
    // reference's phase, slowly, and their band widens around it
    const std::map<std::string, std::string> expected = {
        {"explicit-euler", "trending up"}, {"implicit-euler", "trending down"}, {"euler", "bounded"},
        {"verlet", "widening"}, {"implicit-midpoint", "widening"}, {"yoshida4", "widening"}};
    for (const auto& [name, behaviour] : expected) {
        const std::string& line = verdicts[name];
        EXPECT_EQ(line.substr(line.size() - behaviour.size()), behaviour) << line;
    }
    // and the energy it ends with is the reference's, for a method that follows it closely
    const std::vector<std::string> rk4 = [&] {
        std::vector<std::string> cells;
        for (const std::string& w : split(verdicts["rk4"], ' '))
            if (!w.empty())
                cells.push_back(w);
        return cells;
    }();
    ASSERT_GE(rk4.size(), 5u);
    EXPECT_NEAR(std::stod(rk4[2]) / std::stod(rk4[3]), 1.0, 1e-6);  // measured 1.1e-7 apart
    EXPECT_LT(std::stod(rk4[3]), 25.86 * std::exp(-0.05 * 200.0) * 2.0);  // friction took most of it

    // the plot says so too
    const Result plotted = study({"drift", "--damping", "0.05", "--steps", "500", "--method", "rk4", "--svg",
                                  (dir / "friction.svg").string()});
    ASSERT_EQ(plotted.status, 0) << plotted.err;
    EXPECT_NE(slurp(dir / "friction.svg").find("against the reference"), std::string::npos);
}

// The number on the line of the summary that starts with `key` and has `before` in front of it.
double summaryNumber(const std::string& out, const std::string& key, const std::string& before)
{
    for (const std::string& l : lines(out))
        if (l.rfind(key, 0) == 0) {
            const size_t at = l.find(before);
            if (at != std::string::npos)
                return std::stod(l.substr(at + before.size()));
        }
    return NAN;
}

// Dormand-Prince chooses its steps from its tolerance at the default output step of 0.02 s: a run
// at 1e-3 and one at 1e-10 are different runs, its CSV holds its own steps (where the tolerance is
// loose, far fewer and far longer than the output steps).
TEST_F(StudyCli, DormandPrinceFollowsItsTolerance)
{
    const Result loose = study({"run", "--method", "dopri5", "--steps", "500", "--tol", "1e-3"});
    const Result tight = study({"run", "--method", "dopri5", "--steps", "500", "--tol", "1e-10"});
    ASSERT_EQ(loose.status, 0) << loose.err;
    ASSERT_EQ(tight.status, 0) << tight.err;
    // the error at T = 10 s follows the tolerance (measured 2.0e-3 and 6.5e-10)
    EXPECT_GT(std::fabs(summaryNumber(loose.out, "error ", "theta ")), 1e-4) << loose.out;
    EXPECT_LT(std::fabs(summaryNumber(tight.out, "error ", "theta ")), 1e-8) << tight.out;
    // and so does the work (measured 14 and 256 accepted steps)
    EXPECT_LT(summaryNumber(loose.out, "dopri5 ", "dopri5"), 50.0) << loose.out;
    EXPECT_GT(summaryNumber(tight.out, "dopri5 ", "dopri5"), 200.0) << tight.out;

    const Result csv = study({"run", "--method", "dopri5", "--steps", "500", "--tol", "1e-3", "--csv", "-"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines(csv.out);
    ASSERT_GT(rows.size(), 3u);
    EXPECT_LT(rows.size(), 52u);  // the header, t = 0 and its steps: far fewer than 500
    double longest = 0.0;
    for (size_t i = 2; i < rows.size(); ++i)
        longest = std::max(longest, std::stod(split(rows[i], ',')[0]) - std::stod(split(rows[i - 1], ',')[0]));
    EXPECT_GT(longest, 0.5);  // steps of up to a second at 1e-3
}

// drift's verdicts on the runs that used to be called bounded. With steps of 1 s, RK4 and backward
// Euler lose all their energy and midpoint and forward Euler settle at 26 and 11 times theirs,
// while the symplectic methods keep their (wide) bands; in the drive's chaotic regime every method
// loses the reference.
TEST_F(StudyCli, DriftSaysWhatHappened)
{
    const auto verdictsOf = [&](const std::vector<std::string>& words) {
        const Result r = study(words);
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, std::string> found;
        for (const std::string& l : lines(r.out)) {
            const std::vector<std::string> cells = split(l, ' ');
            if (!cells.empty() && findMethod(cells[0]))
                found[cells[0]] = l;
        }
        return found;
    };
    struct Case {
        std::vector<std::string> words;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {{"drift", "--h", "1", "--steps", "1000"},
         {{"rk4", "decayed"}, {"implicit-euler", "decayed"}, {"midpoint", "trending up"},
          {"explicit-euler", "trending up"}, {"euler", "bounded"}, {"verlet", "bounded"},
          {"implicit-midpoint", "bounded"}, {"yoshida4", "bounded"}, {"dopri5", "trending down"}}},
        {{"drift", "--damping", "0.6393355926272211", "--drive-amplitude", "2.4525", "--drive-frequency",
          "0.8524474568362947"},
         {}},
    };
    for (const MethodInfo& m : allMethods())
        cases[1].expected[m.name] = "lost the reference";
    for (const Case& c : cases) {
        SCOPED_TRACE(commandLine(c.words));
        const std::map<std::string, std::string> found = verdictsOf(c.words);
        ASSERT_EQ(found.size(), allMethods().size());
        for (const auto& [name, verdict] : c.expected) {
            const std::string& line = found.at(name);
            EXPECT_EQ(line.substr(line.size() - verdict.size()), verdict) << line;
        }
    }
}

// Under friction the area factor falls as e^(-b t), below the smallest double after 745 / b
// seconds: carried as its logarithm and shown against the exact flow's, it stays 1 for the
// methods that shrink area as the flow does, and e^(-b t) itself is still printed.
TEST_F(StudyCli, AreaUnderLongFrictionDoesNotUnderflow)
{
    const Result r = study({"area", "--method", "verlet", "--damping", "0.5", "--steps", "100000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> said = lines(r.out);
    ASSERT_GE(said.size(), 2u);
    const std::vector<std::string> last = split(said.back(), ' ');
    ASSERT_EQ(last.size(), 3u) << said.back();
    EXPECT_EQ(last[1], "verlet");
    // 100 000 steps' logarithms of e^(-b h), each rounded (measured 5e-12)
    EXPECT_NEAR(std::stod(last[2]), 1.0, 1e-10);
    // e^-1000 written out from its logarithm: 5.0759588975500e-435
    EXPECT_EQ(said[said.size() - 2].rfind("exact flow e^(-b t) = 5.07595889755", 0), 0u) << said[said.size() - 2];
    EXPECT_NE(said[said.size() - 2].find("e-435"), std::string::npos) << said[said.size() - 2];
}

// A plot that cannot be written is refused before the computation: one line naming the path,
// status 1, and nothing on standard output, where every sub-command prints its table after or
// while it computes.
TEST_F(StudyCli, AnUnwritablePlotIsRefusedBeforeTheRun)
{
    const std::string missing = (dir / "missing" / "plot.svg").string();
    for (const char* command : {"drift", "convergence", "period", "area", "work"}) {
        SCOPED_TRACE(command);
        const Result r = study({command, "--svg", missing});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err, std::string("pendulum-study ") + command + ": cannot write " + missing +
                             ": No such file or directory\n");
        EXPECT_TRUE(leftovers().empty());
    }
}

// A limit in a message is stated in full and the value as it was typed, so that the two can be
// compared: 100000001 against 100000000, not "1e+08" against 1e8.
TEST_F(StudyCli, LimitsAreStatedAsTyped)
{
    struct Case {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"run", "--method", "rk4", "--steps", "100000001"},
         "pendulum-study run: --steps: 100000001 is out of range: it must be from 1 to 100000000"},
        {{"run", "--method", "rk4", "--h", "2.0000001"},
         "pendulum-study run: --h: 2.0000001 is out of range: it must be above 0 and at most 2 s"},
        {{"drift", "--length", "2e6"}, "pendulum-study drift: --length: 2e6 is out of range: it must be above 0 and "
                                       "at most 1000000 m"},
        {{"run", "--method", "rk4", "--time", "1e9"},
         "pendulum-study run: --time: 1e9 s at h = 0.02 s is 50000000000 steps, more than 100000000"},
        {{"area", "--tol", "1e-15"}, "pendulum-study area: --tol: 1e-15 is out of range: it must be from 1e-14 to 0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Result r = study(c.words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lines(r.err).front(), c.says);
    }
}

// work: a table per method whose force evaluations grow as the step halves and whose error falls,
// Newton's iterations counted for the implicit methods; then the cheapest method to the target.
TEST_F(StudyCli, WorkTablesCountEveryForceEvaluation)
{
    const Result r = study({"work", "--halvings", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> said = lines(r.out);
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const std::string title = std::string(m.name) + " (" + m.title + ")";
        size_t at = 0;
        while (at < said.size() && said[at] != title)
            ++at;
        ASSERT_LT(at + 5, said.size());
        long evaluationsBefore = 0;
        for (size_t row = at + 2; row < at + 6; ++row) {
            std::vector<std::string> cells;
            for (const std::string& w : split(said[row], ' '))
                if (!w.empty())
                    cells.push_back(w);
            ASSERT_EQ(cells.size(), 4u) << said[row];
            const long evaluations = std::stol(cells[1]);
            const long newton = std::stol(cells[2]);
            EXPECT_GT(evaluations, evaluationsBefore);
            evaluationsBefore = evaluations;
            EXPECT_EQ(newton > 0, m.implicit);
            if (!m.adaptive) {
                // the run takes T / h steps: at least one evaluation each, Newton's on top
                const long steps = std::lround(10.0 / std::stod(cells[0]));
                EXPECT_EQ(evaluations, m.implicit ? steps + newton : steps * m.forceEvaluations);
            }
        }
    }
    EXPECT_EQ(said.back().rfind("cheapest to 1e-06 rad: ", 0), 0u) << said.back();
}

// The CSV holds the core's own numbers: the same run through MethodRun gives the same rows, bit
// for bit, from the release at t = 0 on; each row carries h and the run's parameters.
TEST_F(StudyCli, CsvReadsBackAsTheCoresRun)
{
    struct Case {
        Method method;
        const char* name;
    } cases[] = {{Method::Euler, "euler"}, {Method::RungeKutta4, "rk4"}, {Method::Verlet, "verlet"},
                 {Method::DormandPrince, "dopri5"}};
    const PendulumParams params{9.81, 5.0};
    const double mass = 2.0;
    const double theta0 = degreesToRadians(100.0);
    const ExactMotion exact(theta0, params);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".csv");
        const std::vector<std::string> words = {"run", "--method", c.name, "--h", "0.05", "--steps", "60",
                                                "--amplitude", "80", "--length", "5", "--mass", "2", "--tol",
                                                "1e-9", "--csv"};
        std::vector<std::string> toFile = words;
        toFile.push_back(file.string());
        const Result r = study(toFile);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("csv"), std::string::npos);
        const std::vector<std::string> rows = lines(slurp(file));
        ASSERT_GE(rows.size(), c.method == Method::DormandPrince ? 10u : 62u);
        EXPECT_EQ(rows[0], "t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,g,L,m,"
                           "amplitude_deg,dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion");

        // the same rows from the core, from the release on
        std::vector<std::pair<double, PendulumState>> expected{{0.0, {theta0, 0.0}}};
        MethodRun run(c.method, params, {theta0, 0.0}, 0.05, {1e-9, 1e-9});
        for (int i = 0; i < 60; ++i) {
            if (c.method == Method::DormandPrince) {
                run.step([&](double t, const PendulumState& s) { expected.emplace_back(t, s); });
            } else {
                run.step();
                expected.emplace_back(run.time(), run.state());
            }
        }
        ASSERT_EQ(rows.size(), expected.size() + 1);
        const double e0 = swingEnergies({theta0, 0.0}, params, mass).total;
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<std::string> f = split(rows[i + 1], ',');
            ASSERT_EQ(f.size(), 19u);
            const auto& [t, s] = expected[i];
            const Energies e = swingEnergies(s, params, mass);
            EXPECT_EQ(f[1], c.name);
            EXPECT_EQ(f[2], "0.05");
            // %.17g reads back to the same double: exact equality throughout
            EXPECT_EQ(std::strtod(f[0].c_str(), nullptr), t);
            EXPECT_EQ(std::strtod(f[3].c_str(), nullptr), s.angle);
            EXPECT_EQ(std::strtod(f[4].c_str(), nullptr), s.angularVelocity);
            EXPECT_EQ(std::strtod(f[5].c_str(), nullptr), e.potential);
            EXPECT_EQ(std::strtod(f[6].c_str(), nullptr), e.kinetic);
            EXPECT_EQ(std::strtod(f[7].c_str(), nullptr), e.total);
            EXPECT_EQ(std::strtod(f[8].c_str(), nullptr), (e.total - e0) / e0);
            EXPECT_EQ(std::strtod(f[9].c_str(), nullptr), s.angle - exact.at(t).angle);
            EXPECT_EQ(std::vector<std::string>(f.begin() + 10, f.end()),
                      (std::vector<std::string>{"9.81", "5", "2", "80", "1e-09", "0", "0", "0", "exact"}));
        }
        // the rows reach the last output time: dopri5's last accepted step ends on it or past it,
        // the one before it short of it
        const double lastRow = std::strtod(split(rows.back(), ',')[0].c_str(), nullptr);
        EXPECT_GE(lastRow, run.time());
        if (c.method == Method::DormandPrince) {
            EXPECT_LT(std::strtod(split(rows[rows.size() - 2], ',')[0].c_str(), nullptr), run.time());
        }

        // "-" writes the same CSV to standard output, with nothing else
        std::vector<std::string> toStdout = words;
        toStdout.push_back("-");
        const Result piped = study(toStdout);
        EXPECT_EQ(piped.status, 0);
        EXPECT_EQ(piped.out, slurp(file));
    }
}

TEST_F(StudyCli, UnwritableOutputFailsWithOneAndLeavesNoHalfFile)
{
    // a folder that does not exist, and a target that is a folder
    fs::create_directory(dir / "taken.csv");
    for (const fs::path& target : {dir / "missing" / "run.csv", dir / "taken.csv"}) {
        SCOPED_TRACE(target.string());
        const Result r = study({"run", "--method", "rk4", "--steps", "10", "--csv", target.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(target.string()), std::string::npos) << r.err;
        EXPECT_EQ(leftovers(), std::vector<std::string>{"taken.csv"});
    }
    const Result svg = study({"drift", "--method", "euler", "--steps", "100", "--svg", (dir / "no" / "p.svg").string()});
    EXPECT_EQ(svg.status, 1);
    EXPECT_NE(svg.err.find("p.svg"), std::string::npos);

    // A write that fails half way (the shell caps files at 16 blocks and ignores the signal, so the
    // write itself fails) keeps the earlier file as it was and leaves no temporary file behind.
    fs::remove(dir / "taken.csv");
    std::ofstream(dir / "old.csv") << "previous contents\n";
    const Result full = study({"run", "--method", "rk4", "--steps", "10000", "--csv", (dir / "old.csv").string()},
                              "trap '' XFSZ; ulimit -f 16;");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("old.csv"), std::string::npos) << full.err;
    EXPECT_EQ(slurp(dir / "old.csv"), "previous contents\n");
    EXPECT_EQ(leftovers(), std::vector<std::string>{"old.csv"});
}

bool copyDevice(const char* system, const fs::path& copy)
{
    struct stat info {};
    return stat(system, &info) == 0 && mknod(copy.c_str(), S_IFCHR | 0666, info.st_rdev) == 0;
}

bool isCharacterDevice(const fs::path& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// Devices are written, never replaced by a file: copies of /dev/null and /dev/full made in the
// scratch folder stand in for the system's. A full device is a write error, status 1.
TEST_F(StudyCli, OutputToADeviceWritesItAndNeverReplacesIt)
{
    const fs::path null = dir / "null";
    const fs::path full = dir / "full";
    if (!copyDevice("/dev/null", null) || !copyDevice("/dev/full", full))
        GTEST_SKIP() << "cannot make device nodes here (not root?)";
    struct Case {
        std::vector<std::string> words;
        fs::path device;
        int status;
    } cases[] = {
        {{"run", "--method", "rk4", "--csv", null.string()}, null, 0},
        {{"drift", "--method", "euler", "--steps", "100", "--svg", null.string()}, null, 0},
        {{"run", "--method", "rk4", "--csv", full.string()}, full, 1},
        {{"drift", "--method", "euler", "--steps", "100", "--svg", full.string()}, full, 1},
        {{"period", "--amplitude", "30", "--svg", full.string()}, full, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(commandLine(c.words));
        const Result r = study(c.words);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(isCharacterDevice(c.device));
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
            EXPECT_NE(r.err.find("cannot write " + c.device.string() + ": No space left on device"),
                      std::string::npos) << r.err;
            EXPECT_EQ(r.out.find("rows written"), std::string::npos) << r.out;
        }
        EXPECT_EQ(leftovers(), (std::vector<std::string>{"full", "null"}));
    }
}

// Standard output that cannot take the text: help, version, a table or the CSV to a full
// device, or into a pipe whose reader has gone, is status 1 with one line.
TEST_F(StudyCli, AFailedWriteToStandardOutputIsStatusOne)
{
    const fs::path full = dir / "full";
    if (!copyDevice("/dev/full", full))
        GTEST_SKIP() << "cannot make device nodes here (not root?)";
    const std::vector<std::string> cases[] = {
        {"--help"},
        {"--version"},
        {"run", "--help"},
        {"run", "--method", "rk4", "--steps", "10"},
        {"run", "--method", "rk4", "--steps", "10", "--csv", "-"},
        {"drift", "--method", "euler", "--steps", "100"},
        {"convergence", "--method", "rk4", "--halvings", "2"},
        {"period", "--amplitude", "30"},
        {"area", "--method", "verlet", "--steps", "100"},
        {"work", "--method", "rk4", "--halvings", "2"},
    };
    for (const std::vector<std::string>& words : cases) {
        SCOPED_TRACE(commandLine(words));
        const Result r = study(words, "", full.string());
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("cannot write to standard output: No space left on device"), std::string::npos)
            << r.err;
        EXPECT_TRUE(isCharacterDevice(full));
    }

    // a reader that stops after the first bytes: the tool is told EPIPE, not killed by SIGPIPE, and
    // stops there rather than computing a hundred million rows for nobody
    const std::string pipeline = "bash -c " + shellQuoted(commandLine({"run", "--method", "rk4", "--steps", "100000000",
                                                                       "--csv", "-"}) +
                                                          " 2>" + shellQuoted((dir / "err").string()) +
                                                          " | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}");
    const int raw = std::system(pipeline.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(slurp(dir / "err"), "pendulum-study: cannot write to standard output: Broken pipe\n");
}

// A FIFO is written to its reader and stays a FIFO; a symbolic link is followed, the link kept.
TEST_F(StudyCli, AFifoAndALinkAreWrittenThrough)
{
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    testsupport::FifoReader reader(fifo.string());
    ASSERT_TRUE(reader.isOpen());
    const Result viaFifo = study({"run", "--method", "euler", "--steps", "5", "--csv", fifo.string()});
    EXPECT_EQ(viaFifo.status, 0) << viaFifo.err;
    const std::string received = reader.take();
    EXPECT_EQ(lines(received).size(), 7u) << received;  // header, t = 0 and five steps
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

    fs::create_directory(dir / "data");
    std::ofstream(dir / "data" / "plot.svg") << "old";
    fs::permissions(dir / "data" / "plot.svg", fs::perms(0640));
    fs::create_symlink("data/plot.svg", dir / "plot.svg");
    const Result viaLink = study({"drift", "--method", "euler", "--steps", "100", "--svg", (dir / "plot.svg").string()});
    EXPECT_EQ(viaLink.status, 0) << viaLink.err;
    EXPECT_TRUE(fs::is_symlink(dir / "plot.svg"));
    EXPECT_EQ(slurp(dir / "data" / "plot.svg").rfind("<?xml", 0), 0u);
    EXPECT_EQ(fs::status(dir / "data" / "plot.svg").permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(leftovers(), (std::vector<std::string>{"data", "pipe", "plot.svg"}));
}

TEST_F(StudyCli, PlotsRenderWithRsvgConvert)
{
    struct Case {
        std::vector<std::string> words;
        unsigned width, height;
    } cases[] = {
        {{"drift", "--steps", "2000"}, 1120, 600},
        {{"drift", "--method", "euler", "--steps", "2000"}, 1120, 600},
        {{"convergence"}, 1120, 1200},  // the fixed steps, then dopri5 against its tolerance
        {{"convergence", "--method", "rk4", "--halvings", "3"}, 1120, 600},
        {{"period", "--method", "verlet"}, 1120, 600},
        {{"area", "--steps", "2000"}, 1120, 600},
        {{"work", "--halvings", "3"}, 1120, 600},
        {{"analyse"}, 1120, 780},  // the stability regions, a square plot and the legend
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        std::string shown;
        for (const std::string& w : words)
            shown += w + " ";
        SCOPED_TRACE(shown);
        const fs::path svg = dir / "plot.svg";
        words.push_back("--svg");
        words.push_back(svg.string());
        const Result r = study(words);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = slurp(svg);
        EXPECT_EQ(text.rfind("<?xml", 0), 0u);
        EXPECT_NE(text.find("</svg>"), std::string::npos);
        const fs::path png = dir / "plot.png";
        const std::string convert = "rsvg-convert " + shellQuoted(svg.string()) + " -o " + shellQuoted(png.string());
        ASSERT_EQ(std::system(convert.c_str()), 0);
        const auto [width, height] = pngSize(slurp(png));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        fs::remove(svg);
        fs::remove(png);
    }
    // the colours of the methods are the project's
    const Result r = study({"convergence", "--svg", (dir / "c.svg").string()});
    ASSERT_EQ(r.status, 0);
    const std::string text = slurp(dir / "c.svg");
    for (const MethodInfo& m : allMethods()) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", m.colour);
        EXPECT_NE(text.find(colour), std::string::npos) << m.name;
    }
}

}  // namespace
