// The real pendulum-lab under the test's X server, driven with xdotool: its window, its keys,
// its exports and its panels. Each test runs the lab in a scratch folder that holds a link to the
// project's data, so the files it writes land there.
#include "tests/support/E2e.h"
#include "tests/support/ScratchFolder.h"

#include "lab/model/Experiment.h"
#include "pendulum/Angles.h"
#include "pendulum/ExactMotion.h"
#include "pendulum/MethodRun.h"
#include "pendulum/Methods.h"
#include "pendulum/SwingEnergy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using e2e::Image;

// Window regions at the start layout (1024 x 720).
struct Region {
    int x0, y0, x1, y1;
};
const Region legendArea{10, 40, 395, 130};     // the chart's legend
const Region swingArea{425, 110, 705, 400};    // the stand's pivot and the bobs below it
const Region firstTextLine{10, 508, 1014, 532};  // t, h, speed
const Region belowFrameRate{0, 16, 1024, 720};   // all but the frame-rate line, which ticks

int differing(const Image& a, const Image& b, Region r)
{
    int n = 0;
    for (int y = r.y0; y < r.y1 && y < a.height && y < b.height; ++y)
        for (int x = r.x0; x < r.x1 && x < a.width && x < b.width; ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30)
                ++n;
        }
    return n;
}

bool frameBlue(const unsigned char* p) { return p[0] < 60 && p[1] < 60 && p[2] > 180; }

int countInRow(const Image& image, int y, int x0, int x1,
               const std::function<bool(const unsigned char*)>& test)
{
    int n = 0;
    for (int x = std::max(x0, 0); x < x1 && x < image.width; ++x)
        if (y >= 0 && y < image.height && test(image.at(x, y)))
            ++n;
    return n;
}

struct CsvRow {
    double t, h, theta, omega, potential, kinetic, total, relative, thetaError, amplitude;
};
using Csv = std::map<std::string, std::vector<CsvRow>>;  // by method

// The export read by its column names, as a data-frame reader would.
Csv readCsv(const std::string& path, std::string* header = nullptr)
{
    Csv csv;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    if (header)
        *header = line;
    std::map<std::string, size_t> column;
    {
        std::stringstream names(line);
        std::string name;
        for (size_t i = 0; std::getline(names, name, ','); ++i)
            column[name] = i;
    }
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; std::getline(fields, field, ',');)
            f.push_back(field);
        auto number = [&](const char* name) {
            const auto at = column.find(name);
            return at == column.end() || at->second >= f.size() ? NAN : std::stod(f[at->second]);
        };
        csv[f.size() > 1 ? f[1] : ""].push_back(
            CsvRow{number("t"), number("h"), number("theta"), number("omega"), number("potential"),
                   number("kinetic"), number("total"), number("relative_error"),
                   number("theta_error"), number("amplitude_deg")});
    }
    return csv;
}

// Help and version that cannot be written (standard output on a full device, here a copy of
// /dev/full made in a scratch folder) are status 1 with one line, never a silent success.
TEST(LabCommandLine, HelpThatCannotBeWrittenIsStatusOne)
{
    testsupport::ScratchFolder scratch("pendulum-lab-cli");
    struct stat full {};
    const std::string device = scratch / "full";
    if (stat("/dev/full", &full) != 0 || mknod(device.c_str(), S_IFCHR | 0666, full.st_rdev) != 0)
        GTEST_SKIP() << "cannot make device nodes here (not root?)";
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const std::string said = e2e::shell(e2e::lab().binary + " " + option + " 2>&1 >" + device +
                                            "; echo \"status $?\"");
        EXPECT_EQ(said, "pendulum-lab: cannot write to standard output: No space left on device\nstatus 1\n");
        const std::string ok = e2e::shell(e2e::lab().binary + " " + option + " >/dev/null; echo \"status $?\"");
        EXPECT_EQ(ok, "status 0\n");
    }
}

// The project's version, as the study tool prints it too.
TEST(LabCommandLine, VersionIsTheProjects)
{
    EXPECT_EQ(e2e::shell(e2e::lab().binary + " --version"), "pendulum-lab 1.1.0\n");
}

// Method files are read before any window: a bad one is one line naming the file, its line and what
// is wrong, then the hint, status 2; more than the lab shows likewise; a method that is not
// consistent is read with a warning on standard error, and its key joins the table (--keys).
TEST(LabCommandLine, MethodFilesAreReadBeforeTheWindow)
{
    testsupport::ScratchFolder scratch("pendulum-lab-methods");
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(scratch / name) << text;
        return scratch / name;
    };
    const std::string rk = "name = \"mine\"\ntitle = \"Mine\"\nkind = \"runge-kutta\"\nA = [[0, 0], [1, 0]]\n";
    struct Case {
        const char* name;
        std::string path;
        std::string says;  // after "pendulum-lab: "
    };
    const Case cases[] = {
        {"not TOML", file("broken.toml", rk + "b = [0.5, 0.5\n"), (scratch / "broken.toml") + ":5: not TOML"},
        {"a field missing", file("untitled.toml", "name = \"mine\"\nkind = \"splitting\"\n"),
         (scratch / "untitled.toml") + ":1: the field \"title\" is missing"},
        {"b of the wrong length", file("short.toml", rk + "b = [1]\n"),
         (scratch / "short.toml") + ":5: b has 1 value, not 2"},
        {"a built-in's name", file("builtin.toml", "title = \"Mine\"\nname = \"rk4\"\n"),
         (scratch / "builtin.toml") + ":2: "},
        {"no such file", scratch / "missing.toml", "--method-file: " + (scratch / "missing.toml") + ": cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string said =
            e2e::shell(e2e::lab().binary + " --method-file '" + c.path + "' 2>&1 >/dev/null; echo \"status $?\"");
        EXPECT_EQ(said.rfind("pendulum-lab: " + c.says, 0), 0u) << said;
        EXPECT_NE(said.find("\nRun with --help for more information.\nstatus 2\n"), std::string::npos) << said;
    }

    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += " --method-file '" + file("m" + std::to_string(i) + ".toml",
                                          "name = \"m" + std::to_string(i) + "\"\ntitle = \"M\"\nkind = \"splitting\"\n"
                                          "kick = [1]\ndrift = [1]\n") + "'";
    const std::string tooMany = e2e::shell(e2e::lab().binary + nine + " 2>&1 >/dev/null; echo \"status $?\"");
    EXPECT_NE(tooMany.find("m8.toml:1: the lab shows at most 8 methods from files"), std::string::npos) << tooMany;
    EXPECT_NE(tooMany.find("status 2"), std::string::npos) << tooMany;

    const std::string warned = file("warned.toml", rk + "b = [0.5, 0.6]\n");
    const std::string err = scratch / "err.txt";
    const std::string keys = e2e::shell(e2e::lab().binary + " --method-file '" + warned + "' --keys 2>'" + err +
                                        "'; echo \"status $?\"");
    EXPECT_NE(keys.find("| 4 | Mine (show / hide) |\n"), std::string::npos) << keys;
    EXPECT_NE(keys.find("status 0"), std::string::npos) << keys;
    EXPECT_EQ(e2e::shell("cat '" + err + "'").rfind("pendulum-lab: " + warned + ":5: warning: the weights b sum to 1.1", 0),
              0u);
}

class Lab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(symlink((e2e::projectRoot() + "/dat").c_str(), (dir + "/dat").c_str()), 0);
        lab = std::make_unique<e2e::Demo>(e2e::lab(), dir);
        ASSERT_FALSE(lab->window().empty()) << lab->output();
        std::this_thread::sleep_for(800ms);
    }
    void TearDown() override
    {
        if (lab && !HasFatalFailure()) {
            lab->key("q");
            EXPECT_EQ(lab->wait(), 0) << lab->output();
        }
        lab.reset();
    }

    Image shot()
    {
        // the picture of the last tick: frames follow the 15 ms tick
        std::this_thread::sleep_for(250ms);
        return lab->screenshot();
    }

    // The first picture that shows what `ready` looks for, within a few seconds however late a
    // busy machine lets the lab draw the frame after a key; else the last one taken.
    Image shotWhen(const std::function<bool(const Image&)>& ready)
    {
        Image last = shot();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!ready(last) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(100ms);
            last = lab->screenshot();
        }
        return last;
    }

    // The first picture that holds still for half a second, all but the frame-rate line: once a
    // pause has been handled the lab stops drawing, while a running lab changes every frame, so
    // this is the paused picture, not one drawn before the key got through. Else the last one.
    Image stillShot()
    {
        Image last = shot();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(500ms);
            Image next = lab->screenshot();
            if (differing(last, next, belowFrameRate) == 0)
                return next;
            last = std::move(next);
        }
        return last;
    }

    // Lets the lab run until an export holds more than `rows` rows of every method, however slowly
    // a busy machine lets its clock advance; then pauses it.
    void runUntilEachHasMoreRowsThan(size_t rows)
    {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(500ms);
            const Csv csv = readCsv(written("e", ".csv"));
            bool enough = true;
            for (const MethodInfo& info : allMethods()) {
                const auto at = csv.find(info.name);
                enough = enough && at != csv.end() && at->second.size() > rows;
            }
            if (enough)
                break;
        }
        lab->key("space");
    }

    // The path the last "Wrote ..." line names for a file of this extension, after a key.
    std::string written(const std::string& key, const std::string& extension)
    {
        const size_t before = lab->output().size();
        lab->key(key);
        const std::string marker = "Wrote " + dir + "/";
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            const std::string out = lab->output().substr(before);
            const size_t at = out.find(marker);
            const size_t ext = at == std::string::npos ? at : out.find(extension, at);
            if (ext != std::string::npos)
                return out.substr(at + 6, ext + extension.size() - at - 6);
            lab->waitFor("\n", 100ms);
            std::this_thread::sleep_for(50ms);
        }
        return "";
    }

    void drag(int x0, int y0, int x1, int y1)
    {
        lab->moveTo(x0, y0);
        lab->mouseDown();
        for (int i = 1; i <= 8; ++i)
            lab->moveTo(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8);
        lab->mouseUp();
    }

    testsupport::ScratchFolder scratch{"pendulum-lab-e2e"};
    std::string dir = scratch.path();
    std::unique_ptr<e2e::Demo> lab;
};

// The keys of the methods shown (the demonstration's) or hidden at start, for xdotool.
std::string methodKeys(bool shownAtStart)
{
    std::string keys;
    for (const MethodInfo& m : allMethods())
        if ((m.demonstration >= 0) == shownAtStart)
            keys += std::string(keys.empty() ? "" : " ") + m.labKey;
    return keys;
}

TEST_F(Lab, OpensItsWindowWithoutAskingAndQuitsCleanly)
{
    // its console is for exports and errors: the engine's start-up report stays off it
    EXPECT_EQ(lab->output(), "");
    const std::string geometry = e2e::shell("xdotool getwindowgeometry " + lab->window());
    EXPECT_NE(geometry.find("Geometry: 1024x720"), std::string::npos) << geometry;
    const std::string title = e2e::shell("xdotool getwindowname " + lab->window());
    EXPECT_EQ(title, "Pendulum lab\n");
    // TearDown presses q and expects status 0
}

TEST_F(Lab, EachShowHideKeyChangesTheBobsAndTheLegend)
{
    lab->key("space");
    // hide what is shown at the start; the legend loses each entry
    std::vector<std::string> startKeys;
    std::vector<std::string> allKeys;
    for (const MethodInfo& m : allMethods()) {
        if (m.demonstration >= 0)
            startKeys.emplace_back(1, m.labKey);
        allKeys.emplace_back(1, m.labKey);
    }
    startKeys.emplace_back("t");
    allKeys.emplace_back("t");
    for (const std::string& key : startKeys) {
        const Image before = shot();
        lab->key(key);
        const Image after =
            shotWhen([&](const Image& i) { return differing(before, i, legendArea) > 20; });
        EXPECT_GT(differing(before, after, legendArea), 20) << "hiding with " << key;
    }
    // now each alone: its bob and its legend entry come and go
    for (const std::string& key : allKeys) {
        const Image none = shot();
        lab->key(key);
        const Image one = shotWhen([&](const Image& i) {
            return differing(none, i, swingArea) > 100 && differing(none, i, legendArea) > 20;
        });
        EXPECT_GT(differing(none, one, swingArea), 100) << "showing with " << key;
        EXPECT_GT(differing(none, one, legendArea), 20) << "showing with " << key;
        lab->key(key);
        const Image again = shotWhen([&](const Image& i) {
            return differing(one, i, swingArea) > 100 && differing(none, i, legendArea) < 5;
        });
        EXPECT_GT(differing(one, again, swingArea), 100) << "hiding with " << key;
        EXPECT_LT(differing(none, again, legendArea), 5) << "hiding with " << key;
    }
}

TEST_F(Lab, PauseHoldsThePictureAndTheClock)
{
    lab->key("space");
    const Image a = stillShot();
    std::this_thread::sleep_for(1500ms);
    const Image b = shot();
    EXPECT_EQ(differing(a, b, belowFrameRate), 0);
    lab->key("space");
    const Image c = shotWhen([&](const Image& i) {
        return differing(b, i, swingArea) > 50 && differing(b, i, firstTextLine) > 10;
    });
    EXPECT_GT(differing(b, c, swingArea), 50);
    EXPECT_GT(differing(b, c, firstTextLine), 10);
}

// The record after a restart and single steps shows exactly the steps taken, of the h on screen.
TEST_F(Lab, DotTakesOneStepAndBracketsChangeTheStepSize)
{
    lab->key("space r");
    Csv csv = readCsv(written("e", ".csv"));
    ASSERT_EQ(csv["euler"].size(), 1u);
    EXPECT_EQ(csv["euler"][0].t, 0.0);

    lab->key("period");
    csv = readCsv(written("e", ".csv"));
    ASSERT_EQ(csv["euler"].size(), 2u);
    EXPECT_NEAR(csv["euler"][1].t, 0.02, 1e-12);

    const Image h002 = stillShot();
    lab->key("bracketright");
    const Image h004 =
        shotWhen([&](const Image& i) { return differing(h002, i, firstTextLine) > 10; });
    EXPECT_GT(differing(h002, h004, firstTextLine), 10);
    lab->key("period");
    csv = readCsv(written("e", ".csv"));
    ASSERT_EQ(csv["rk4"].size(), 3u);
    EXPECT_NEAR(csv["rk4"][2].t, 0.06, 1e-12);
    // each row carries the step that led to it
    EXPECT_EQ(csv["rk4"][1].h, 0.02);
    EXPECT_EQ(csv["rk4"][2].h, 0.04);

    lab->key("bracketleft bracketleft");
    const Image h001 =
        shotWhen([&](const Image& i) { return differing(h004, i, firstTextLine) > 10; });
    EXPECT_GT(differing(h004, h001, firstTextLine), 10);
    lab->key("r period period");
    csv = readCsv(written("e", ".csv"));
    ASSERT_EQ(csv["midpoint"].size(), 3u);
    EXPECT_NEAR(csv["midpoint"][2].t, 0.02, 1e-12);
}

// Every row against the core's own run of each method and the exact motion, including t = 0 and
// the exact rows, which the study tool does not print.
TEST_F(Lab, CsvAgreesWithTheCoresRunOfEachMethod)
{
    lab->key(methodKeys(false));
    runUntilEachHasMoreRowsThan(20);
    std::string header;
    const Csv csv = readCsv(written("e", ".csv"), &header);
    EXPECT_EQ(header, "t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,"
                      "g,L,m,amplitude_deg,dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion");
    ASSERT_EQ(csv.size(), allMethods().size() + 1);  // every method and the exact motion

    const PendulumParams p{9.81, 6.0};
    const PendulumState start{3 * pi / 4, 0.0};
    const ExactMotion exact(start.angle, p);
    const double e0 = swingEnergies(start, p, 1.5).total;
    for (const MethodInfo& info : allMethods()) {
        const std::vector<CsvRow>& rows = csv.at(info.name);
        ASSERT_GT(rows.size(), 20u) << info.name;
        MethodRun run(info.method, p, start, 0.02);
        for (size_t k = 0; k < rows.size(); ++k) {
            if (k > 0)
                run.step();
            const PendulumState& s = run.state();
            const double potential = swingEnergies(s, p, 1.5).potential;
            const double kinetic = swingEnergies(s, p, 1.5).kinetic;
            // twelve digits: more than any plot or table shows
            EXPECT_NEAR(rows[k].t, run.time(), 1e-12) << info.name << " row " << k;
            EXPECT_NEAR(rows[k].theta, s.angle, 1e-12) << info.name << " row " << k;
            EXPECT_NEAR(rows[k].omega, s.angularVelocity, 1e-12) << info.name << " row " << k;
            EXPECT_NEAR(rows[k].potential, potential, 1e-10) << info.name << " row " << k;
            EXPECT_NEAR(rows[k].kinetic, kinetic, 1e-10) << info.name << " row " << k;
            EXPECT_NEAR(rows[k].total, potential + kinetic, 1e-10) << info.name << " row " << k;
            EXPECT_NEAR(rows[k].relative, (potential + kinetic - e0) / e0, 1e-12)
                << info.name << " row " << k;
            EXPECT_NEAR(rows[k].thetaError, s.angle - exact.at(run.time()).angle, 1e-12)
                << info.name << " row " << k;
        }
    }
    for (const CsvRow& row : csv.at("exact")) {
        EXPECT_NEAR(row.theta, exact.at(row.t).angle, 1e-12);
        EXPECT_NEAR(row.relative, 0.0, 1e-12);
    }
}

// The rows of `pendulum-study run` for the same method, h and start: both programs write the same
// schema, the study tool from t = 0 a row per output step; every lab row has a study row at the
// same time, the same text. dopri5's study rows are its own accepted steps, which do not land on
// output steps: its lab rows meet the study's at t = 0, and its last one the study's summary.
// Page Up first: a 50 degree swing, which the study tool is given as --amplitude 50; then, with
// friction (d: 0.05 / s), the errors against the reference, which both programs take alike.
TEST_F(Lab, CsvAgreesWithPendulumStudyRun)
{
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    const std::string study = std::string(build ? build : "build") + "/study/pendulum-study";
    if (access(study.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no pendulum-study at " << study;
    struct Case {
        std::string keys;
        std::string options;
        std::string constants;
    } cases[] = {{"Prior " + methodKeys(false), "", ",9.81,6,1.5,50,1e-08,0,0,0,exact"},
                 // friction restarts the run; the lab was paused at the end of the first
                 {"d space", " --damping 0.05", ",9.81,6,1.5,50,1e-08,0.05,0,0,reference"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        lab->key(c.keys);
        runUntilEachHasMoreRowsThan(10);
        const std::string path = written("e", ".csv");
        std::map<std::string, std::vector<std::string>> labRows;  // by method, as text
        {
            std::ifstream in(path);
            std::string line;
            std::getline(in, line);
            while (std::getline(in, line))
                labRows[line.substr(line.find(',') + 1, line.find(',', line.find(',') + 1) - line.find(',') - 1)]
                    .push_back(line);
        }
        for (const MethodInfo& info : allMethods()) {
            const std::vector<std::string>& rows = labRows[info.name];
            ASSERT_GT(rows.size(), 10u) << info.name;
            EXPECT_NE(rows[0].find(c.constants), std::string::npos) << rows[0];
            const std::string out = e2e::shell(study + " run --method " + info.name +
                                               " --h 0.02 --amplitude 50 --steps " +
                                               std::to_string(rows.size() - 1) + c.options + " --csv -");
            std::stringstream lines(out);
            std::string line;
            std::getline(lines, line);
            ASSERT_EQ(line, "t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,"
                            "g,L,m,amplitude_deg,dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion")
                << info.name << ": " << out.substr(0, 300);
            std::map<long, std::string> byStep;  // rows at whole output steps
            while (std::getline(lines, line)) {
                const double k = std::stod(line) / 0.02;
                if (std::fabs(k - std::round(k)) < 1e-9)
                    byStep[std::lround(k)] = line;
            }
            if (info.adaptive) {
                ASSERT_TRUE(byStep.count(0L));
                EXPECT_EQ(rows[0], byStep[0]);
                const std::string summary = e2e::shell(study + " run --method " + info.name +
                                                       " --h 0.02 --amplitude 50 --steps " +
                                                       std::to_string(rows.size() - 1) + c.options);
                const size_t at = summary.find("\nfinal     theta = ");
                ASSERT_NE(at, std::string::npos) << summary;
                const double theta = std::stod(summary.substr(at + 19));
                const std::string& last = rows.back();
                const size_t thetaAt = [&] {
                    size_t comma = 0;
                    for (int field = 0; field < 3; ++field)
                        comma = last.find(',', comma) + 1;
                    return comma;
                }();
                // the summary's ten significant digits
                EXPECT_NEAR(std::stod(last.substr(thetaAt)), theta, 1e-9 * std::fabs(theta)) << last;
                continue;
            }
            for (size_t k = 0; k < rows.size(); ++k) {
                ASSERT_TRUE(byStep.count(static_cast<long>(k))) << info.name << " step " << k;
                EXPECT_EQ(rows[k], byStep[static_cast<long>(k)]) << info.name << " step " << k;
            }
        }
    }
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A setup made with keys, written by X and opened with --experiment, is the same setup: the same
// keys after it give the same CSV, to the last digit. pendulum-study run --experiment of the file
// writes the same rows for the methods shown.
TEST_F(Lab, ExperimentWrittenByItsKeyStartsTheSameRunInTheLabAndTheStudy)
{
    // explicit Euler and Verlet shown, midpoint hidden, h 0.04 s, the Moon, a 7 m rod, a 50 degree
    // swing, friction 0.05 / s, the angle's chart
    lab->key("f l x bracketright G braceright braceright Prior C d");
    lab->moveTo(560, 300);
    const std::string file = written("X", ".toml");
    ASSERT_FALSE(file.empty()) << lab->output();
    ExperimentRead read = readExperimentFile(file);
    ASSERT_TRUE(read.ok()) << read.error << "\n" << fileText(file);
    std::string steps = "space r";  // paused from the start, then 30 steps
    for (int i = 0; i < 30; ++i)
        steps += " period";
    lab->key(steps);
    const std::string before = fileText(written("e", ".csv"));
    lab->key("q");
    ASSERT_EQ(lab->wait(), 0) << lab->output();

    e2e::Program again = e2e::lab();
    again.arguments = {"--experiment", file};
    lab = std::make_unique<e2e::Demo>(again, dir);
    ASSERT_FALSE(lab->window().empty()) << lab->output();
    std::this_thread::sleep_for(800ms);
    lab->key(steps);
    const std::string after = fileText(written("e", ".csv"));
    EXPECT_NE(before.find(",explicit-euler,"), std::string::npos);
    EXPECT_EQ(before.find(",midpoint,"), std::string::npos);
    EXPECT_NE(before.find(",1.62,7,1.5,50,1e-08,0.05,0,0,reference"), std::string::npos) << before.substr(0, 400);
    EXPECT_EQ(after, before);

    const char* build = std::getenv("PROJECT_BINARY_DIR");
    const std::string study = std::string(build ? build : "build") + "/study/pendulum-study";
    if (access(study.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no pendulum-study at " << study;
    // the lab's rows of the methods, without the reference's that follow them
    const std::string methodsRows = before.substr(0, before.find("\n0,reference,") + 1);
    EXPECT_EQ(e2e::shell(study + " run --experiment " + file + " --steps 30 --csv -"), methodsRows);
}

// A lesson opened on the desktop is the setup its file holds, and a file that will not do is
// refused before any window opens: one line naming the file and the line, status 2.
TEST_F(Lab, LessonsOpenAndBadFilesAreRefusedAtStart)
{
    lab->key("q");
    ASSERT_EQ(lab->wait(), 0) << lab->output();
    const std::string lesson = e2e::projectRoot() + "/lessons/stability.toml";
    e2e::Program inLesson = e2e::lab();
    inLesson.arguments = {"--experiment", lesson};
    lab = std::make_unique<e2e::Demo>(inLesson, dir);
    ASSERT_FALSE(lab->window().empty()) << lab->output();
    std::this_thread::sleep_for(800ms);
    const ExperimentRead shown = readExperimentFile(written("X", ".toml"));
    ExperimentRead expected = readExperimentFile(lesson);
    ASSERT_TRUE(shown.ok() && expected.ok()) << shown.error << expected.error;
    expected.experiment.title = expected.experiment.lookAt = expected.experiment.question = "";
    EXPECT_EQ(experimentText(shown.experiment), experimentText(expected.experiment));

    std::ofstream(dir + "/bad.toml") << "title = \"Mine\"\nh = 0.03\n";
    EXPECT_EQ(e2e::shell(e2e::lab().binary + " --experiment " + dir + "/bad.toml 2>&1; echo \"status $?\""),
              "pendulum-lab: " + dir + "/bad.toml:2: h = 0.03: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s\n"
              "Run with --help for more information.\nstatus 2\n");
    EXPECT_EQ(e2e::shell(e2e::lab().binary + " --experiment " + dir + "/none.toml 2>&1; echo \"status $?\""),
              "pendulum-lab: --experiment: " + dir + "/none.toml: cannot be read (No such file or directory)\n"
              "Run with --help for more information.\nstatus 2\n");
}

// A link that will not do starts the lab from its defaults, and it says why on its console.
TEST_F(Lab, ABrokenLinkStartsTheDefaultsAndSaysWhy)
{
    lab->key("q");
    ASSERT_EQ(lab->wait(), 0) << lab->output();
    e2e::Program linked = e2e::lab();
    linked.arguments = {"--link", "methods=euler&h=0.03&chart=angle"};
    lab = std::make_unique<e2e::Demo>(linked, dir);
    ASSERT_FALSE(lab->window().empty()) << lab->output();
    EXPECT_TRUE(lab->waitFor("the lab starts from its defaults\n")) << lab->output();
    EXPECT_NE(lab->output().find("pendulum-lab: link: h=0.03: Step h takes 0.00125, 0.0025, 0.005, ... 2.56 s; "
                                 "the lab starts from its defaults\n"),
              std::string::npos)
        << lab->output();
    const ExperimentRead shown = readExperimentFile(written("X", ".toml"));
    ASSERT_TRUE(shown.ok()) << shown.error;
    EXPECT_EQ(experimentText(shown.experiment), experimentText(defaultExperiment()));
}

TEST_F(Lab, ScreenshotIsAPngOfTheWindowsSize)
{
    const std::string path = written("i", ".png");
    ASSERT_FALSE(path.empty()) << lab->output();
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(in.good());
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head));
    auto be32 = [&](int at) {
        return unsigned(head[at]) << 24 | unsigned(head[at + 1]) << 16 |
               unsigned(head[at + 2]) << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), 1024u);  // IHDR width
    EXPECT_EQ(be32(20), 720u);   // IHDR height
}

TEST_F(Lab, UnwritableFolderGivesAMessageAndGoesOn)
{
    // The data is loaded; now the working folder goes away, so nothing can be created in it,
    // whoever runs the test.
    ASSERT_EQ(unlink((dir + "/dat").c_str()), 0);
    ASSERT_EQ(rmdir(dir.c_str()), 0);
    lab->key("e");
    EXPECT_TRUE(lab->waitFor("Cannot write", 10s)) << lab->output();
    lab->key("i");
    const auto end = std::chrono::steady_clock::now() + 10s;
    size_t count = 0;
    while (std::chrono::steady_clock::now() < end) {
        const std::string& out = lab->output();
        count = 0;
        for (size_t at = out.find("Cannot write"); at != std::string::npos;
             at = out.find("Cannot write", at + 1))
            ++count;
        if (count >= 2)
            break;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(count, 2u) << lab->output();
    // still running: TearDown's q ends it with status 0
    mkdir(dir.c_str(), 0700);
}

TEST_F(Lab, PanelDraggedPastTheEdgeStaysReachable)
{
    // the chart's title strip, dragged far beyond the bottom-right corner of the window
    drag(200, 32, 1250, 1000);
    // the panel's frame runs one pixel above its strip, now the window's last 15 rows
    auto atTheCorner = [](const Image& i) {
        return countInRow(i, 720 - 15 - 1, 964, 1024, frameBlue) > 40;
    };
    EXPECT_TRUE(atTheCorner(shotWhen(atTheCorner)));
    // and it can be taken back by what shows of it
    drag(990, 712, 300, 300);
    auto takenBack = [](const Image& i) {
        return countInRow(i, 300 - 7 - 1, 280, 680, frameBlue) > 250;
    };
    EXPECT_TRUE(takenBack(shotWhen(takenBack)));
}

TEST_F(Lab, BRestoresTheStartViewAndPanels)
{
    lab->key("space");
    lab->moveTo(560, 420);
    const Image start = stillShot();
    drag(560, 420, 700, 380);   // turn the view
    drag(850, 32, 600, 200);    // move the phase portrait
    lab->key("Up Up Left");      // move the camera
    lab->moveTo(560, 420);
    const Image moved =
        shotWhen([&](const Image& i) { return differing(start, i, belowFrameRate) > 5000; });
    EXPECT_GT(differing(start, moved, belowFrameRate), 5000);
    lab->key("b");
    // a move over the panels again lets the one that was under the cursor lose its hover colour
    lab->moveTo(561, 421);
    lab->moveTo(560, 420);
    const Image restored =
        shotWhen([&](const Image& i) { return differing(start, i, belowFrameRate) < 150; });
    EXPECT_LT(differing(start, restored, belowFrameRate), 150);
}

}  // namespace
