// pendulum-study --experiment: the lab's experiment files set the model, h, the tolerance and the
// methods of every sub-command, as a user runs it (a subprocess per command line); the options
// typed beside the file win, and a file that will not do is a usage error naming its line.
#include "pendulum/Angles.h"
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

// A row of the CSV by its columns' names.
using Row = std::map<std::string, std::string>;

std::vector<Row> csvRows(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    {
        std::istringstream header(line);
        for (std::string name; std::getline(header, name, ',');)
            names.push_back(name);
    }
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        std::string field;
        for (size_t i = 0; i < names.size() && std::getline(fields, field, ','); ++i)
            row[names[i]] = field;
        rows.push_back(row);
    }
    return rows;
}

std::string projectFile(const std::string& path)
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + path;
}

class StudyExperiment : public studyprocess::StudyProcess {
protected:
    StudyExperiment() : StudyProcess("study-experiment") {}
};

// run takes the lesson's pendulum, step and methods shown, each from the start in turn; an option
// typed beside it wins over the file's value.
TEST_F(StudyExperiment, RunTakesTheModelStepAndMethodsAndOptionsBesideWin)
{
    const std::string lesson = projectFile("lessons/stability.toml");
    Result r = study({"run", "--experiment", lesson, "--steps", "3", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Row> rows = csvRows(r.out);
    ASSERT_EQ(rows.size(), 8u) << r.out;  // the lesson's two methods, four rows each
    EXPECT_EQ(rows[0]["method"], "rk4");
    EXPECT_EQ(rows[4]["method"], "verlet");
    EXPECT_EQ(rows[4]["t"], "0");
    for (Row& row : rows) {
        EXPECT_EQ(row["g"], "24.79");
        EXPECT_EQ(row["L"], "2");
        EXPECT_EQ(row["h"], "0.64");
        EXPECT_EQ(row["amplitude_deg"], "20");
    }

    r = study({"run", "--experiment", lesson, "--steps", "3", "--h", "0.32", "--method", "euler", "--gravity",
               "9.81", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    rows = csvRows(r.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["method"], "euler");
    EXPECT_EQ(rows[1]["h"], "0.32");
    EXPECT_EQ(rows[1]["g"], "9.81");
    EXPECT_EQ(rows[1]["L"], "2") << "the file's value where nothing was typed";
}

// The start's amplitude and side come as one: a side from the file, or an angle typed beside it.
// The drive's forces are the lab's for the file's pendulum: friction w0 / 2, amplitude 1.5 w0^2,
// frequency 2 w0 / 3, w0 = sqrt(g / L).
TEST_F(StudyExperiment, TheStartAndTheDriveAreTheLabs)
{
    const std::string file = write("left.toml", "side = \"left\"\namplitude = 30\ndrive = true\nlength = 4\n"
                                                "methods = [\"rk4\"]\n");
    Result r = study({"run", "--experiment", file, "--steps", "1", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Row> rows = csvRows(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_EQ(std::stod(rows[0]["theta"]), thetaFromAmplitude({30.0, Side::Left}));
    const double w0 = std::sqrt(9.81 / 4.0);
    // the file's model through the lab's arithmetic, written as short as reads back
    EXPECT_DOUBLE_EQ(std::stod(rows[0]["damping"]), 0.5 * w0);
    EXPECT_DOUBLE_EQ(std::stod(rows[0]["drive_amplitude"]), 1.5 * w0 * w0);
    EXPECT_DOUBLE_EQ(std::stod(rows[0]["drive_frequency"]), 2.0 * w0 / 3.0);
    EXPECT_EQ(rows[0]["true_motion"], "reference");

    r = study({"run", "--experiment", file, "--theta0", "135", "--steps", "1", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    rows = csvRows(r.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["amplitude_deg"], "45");
    EXPECT_EQ(std::stod(rows[0]["theta"]), thetaFromAmplitude({45.0, Side::Right})) << "the typed start, whole";
}

// The file's methods from files join as --method-file's do, on every sub-command; where --method
// takes a list the methods shown are it, and period keeps its own.
TEST_F(StudyExperiment, MethodsOfTheFileJoinEverySubCommand)
{
    const std::string file = write("mine.toml", "methods = [\"rk4\", \"heun-mine\"]\nh = 0.04\n\n"
                                                "[[method]]\nname = \"heun-mine\"\ntitle = \"Heun, mine\"\n"
                                                "kind = \"runge-kutta\"\nA = [[0, 0], [1, 0]]\nb = [\"1/2\", \"1/2\"]\n");
    Result r = study({"drift", "--experiment", file, "--steps", "200"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nheun-mine "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nrk4 "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\neuler "), std::string::npos) << "only the methods shown";

    r = study({"analyse", "--experiment", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\norder heun-mine 2\n"), std::string::npos) << r.out;

    r = study({"period", "--experiment", file, "--amplitude", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("heun-mine"), std::string::npos) << "period measures with the exact motion";

    r = study({"drift", "--experiment", file, "--method", "heun-mine", "--steps", "200"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("\nrk4 "), std::string::npos) << "--method typed wins";
}

// A file that will not do is a usage error on one line, with the file and the line; then the hint.
TEST_F(StudyExperiment, ABadFileIsAUsageErrorNamingItsLine)
{
    const struct Case {
        std::vector<std::string> words;
        std::string says;
    } cases[] = {
        {{"run", "--experiment", write("unknown.toml", "h = 0.02\nhh = 1\n")},
         "pendulum-study run: " + scratch / "unknown.toml" + ":2: unknown setting \"hh\""},
        {{"drift", "--experiment", write("range.toml", "gravity = 9.8\n")},
         "pendulum-study drift: " + scratch / "range.toml" +
             ":1: gravity = 9.8: Gravity takes one of 9.81 (Earth), 1.62 (Moon), 3.71 (Mars), 24.79 (Jupiter) m/s²"},
        {{"area", "--experiment", scratch / "none.toml"},
         "pendulum-study area: --experiment: " + scratch / "none.toml" + ": cannot be read (No such file or directory)"},
        {{"run", "--side", "up", "--method", "rk4"}, "pendulum-study run: --side: \"up\" is neither right nor left"},
        {{"run", "--method", "rk4,,euler"},
         "pendulum-study run: --method: \"rk4,,euler\" is not a method, a list of methods such as euler,rk4, or all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Result r = study(c.words);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.says);
        EXPECT_NE(r.err.find("\nRun 'pendulum-study "), std::string::npos) << r.err;
    }
}

}  // namespace
