#include "lab/present/CsvExport.h"
#include "lab/present/SectionExport.h"

#include "pendulum/Angles.h"
#include "lab/present/FileExport.h"
#include "lab/model/LabModel.h"
#include "output/PngWriter.h"
#include "output/TrajectoryCsv.h"
#include "pendulum/SwingEnergy.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WrittenText.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <png.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

std::string csvOf(const LabModel& lab, long& rows, long (*write)(std::FILE*, const LabModel&) = csvexport::write)
{
    return testsupport::writtenText([&](std::FILE* file) { rows = write(file, lab); });
}

// Each row holds what the core computes for that method, step and energy, exactly, with the
// step in force and the lab's parameters beside it.
TEST(CsvExport, RowsAreTheCoresNumbersForTheShownMethods)
{
    LabModel lab;
    lab.setShown(Method::Midpoint, false);     // hidden: no rows
    lab.setShown(Method::DormandPrince, true);  // shown
    lab.setStartAngleDegrees(230.0);            // a 50 degree swing on the left
    lab.setPaused(true);
    const int steps = 40;
    for (int i = 0; i < steps / 2; ++i)
        lab.stepOnce();
    lab.stepSetting(SettingId::stepSize, -1);  // h changes mid-run; the rows say so
    for (int i = steps / 2; i < steps; ++i)
        lab.stepOnce();

    long rows = 0;
    std::stringstream in(csvOf(lab, rows));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,g,L,m,"
                    "amplitude_deg,dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion");

    const PendulumParams p{9.81, 6.0};
    const double theta0 = 230.0 * pi / 180.0;
    const ExactMotion exact(2 * pi - theta0, p);  // the right-hand swing, reflected below
    const double e0 = swingEnergies({theta0, 0.0}, p, 1.5).total;
    std::map<std::string, int> perMethod;
    std::map<std::string, MethodRun> runs;
    for (const MethodInfo& info : allMethods())
        runs.emplace(info.name, MethodRun(info.method, p, {theta0, 0.0}, 0.02));
    long read = 0;
    while (std::getline(in, line)) {
        ++read;
        const std::vector<std::string> f = split(line);
        ASSERT_EQ(f.size(), 19u) << line;
        const std::string& name = f[1];
        const int k = perMethod[name]++;
        const double t = std::stod(f[0]);
        EXPECT_NEAR(t, k <= steps / 2 ? 0.02 * k : 0.4 + 0.01 * (k - steps / 2), 1e-12) << line;
        EXPECT_EQ(f[2], k <= steps / 2 ? "0.02" : "0.01") << line;
        const double exactTheta = 2 * pi - exact.at(t).angle;
        PendulumState s;
        if (name == "exact") {
            s = {exactTheta, -exact.at(t).angularVelocity};
        } else {
            MethodRun& run = runs.at(name);
            if (k == steps / 2 + 1)
                run.setStepSize(0.01);
            if (k > 0)
                run.step();
            s = run.state();
        }
        // 17 digits read back to the same double
        const Energies e = swingEnergies(s, p, 1.5);
        EXPECT_EQ(std::stod(f[3]), s.angle) << line;
        EXPECT_EQ(std::stod(f[4]), s.angularVelocity) << line;
        EXPECT_EQ(std::stod(f[5]), e.potential) << line;
        EXPECT_EQ(std::stod(f[6]), e.kinetic) << line;
        EXPECT_EQ(std::stod(f[7]), e.total) << line;
        EXPECT_EQ(std::stod(f[8]), (e.total - e0) / e0) << line;
        EXPECT_EQ(std::stod(f[9]), s.angle - exactTheta) << line;
        EXPECT_EQ(std::vector<std::string>(f.begin() + 10, f.end()),
                  (std::vector<std::string>{"9.81", "6", "1.5", "50", "1e-08", "0", "0", "0", "exact"}))
            << line;
    }
    EXPECT_EQ(read, rows);
    const std::map<std::string, int> expected = {
        {"euler", steps + 1}, {"rk4", steps + 1}, {"dopri5", steps + 1}, {"exact", steps + 1}};
    EXPECT_EQ(perMethod, expected);
}

// With friction the export says so, and its energy errors are the ones on the screen: against the
// reference's energy at the same time, also after h has changed mid-run.
TEST(CsvExport, WithFrictionTheRowsAreTheScreensErrorsAgainstTheReference)
{
    LabModel lab;
    lab.stepSetting(SettingId::friction, 0);  // 0.05 / s
    ASSERT_TRUE(lab.ensemble().usesReference());
    lab.setPaused(true);
    for (int i = 0; i < 20; ++i)
        lab.stepOnce();
    lab.stepSetting(SettingId::stepSize, -1);
    for (int i = 0; i < 20; ++i)
        lab.stepOnce();
    const double b = lab.params().damping;

    long rows = 0;
    std::stringstream in(csvOf(lab, rows));
    std::string line;
    std::getline(in, line);
    const Recording& samples = lab.ensemble().recording();
    std::map<std::string, size_t> perMethod;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line);
        ASSERT_EQ(f.size(), 19u) << line;
        EXPECT_EQ(std::vector<std::string>(f.begin() + 15, f.end()),
                  (std::vector<std::string>{shortestDecimal(b), "0", "0", "reference"}))
            << line;
        const size_t k = perMethod[f[1]]++;
        ASSERT_LT(k, samples.size()) << line;
        if (f[1] == "reference") {
            EXPECT_EQ(std::stod(f[8]), 0.0) << line;
            continue;
        }
        const Method m = findMethod(f[1])->method;
        // the same number as the table and the chart show for this method at this time
        EXPECT_EQ(std::stod(f[8]), samples.relativeError(k, m.index())) << line;
        EXPECT_EQ(std::stod(f[9]), samples.state(k, m.index()).angle - samples.truth(k).angle) << line;
        // and the truth the screen measured against is the reference at that time
        EXPECT_NEAR(samples.truth(k).angle, lab.ensemble().truthAt(samples.time(k)).angle, 1e-12) << line;
    }
    EXPECT_EQ(perMethod["reference"], samples.size());
    EXPECT_EQ(perMethod["rk4"], samples.size());
}

class ScratchDir : public ::testing::Test {
protected:
    testsupport::ScratchFolder scratch{"lab-export"};
    std::string dir = scratch.path();
};

// The section's file: a row per point kept of each shown method and of the reference, each at its
// whole drive period, in the order taken, as the portrait shows it (theta in one turn).
TEST(SectionExport, RowsAreTheSectionsPointsInOrder)
{
    LabModel lab;
    lab.set(SettingId::drive, 1.0);
    lab.setShown(Method::Midpoint, false);
    lab.setShown(Method::Verlet, true);
    lab.setPaused(true);
    const Ensemble& runs = lab.ensemble();
    while (runs.section().periods() < 6)
        lab.stepOnce();
    long rows = 0;
    const std::string text = csvOf(lab, rows, sectionexport::write);
    std::stringstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "t,method,k,theta,omega,g,L,damping,drive_amplitude,drive_frequency");
    std::map<std::string, std::vector<std::vector<std::string>>> byMethod;
    std::vector<std::string> order;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line);
        ASSERT_EQ(f.size(), 10u) << line;
        if (byMethod.find(f[1]) == byMethod.end())
            order.push_back(f[1]);
        byMethod[f[1]].push_back(f);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"euler", "rk4", "verlet", "reference"}));
    EXPECT_EQ(rows, 6 * 4);
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        const std::vector<PendulumState> points =
            name == "reference" ? runs.truthSection() : runs.section(findMethod(name)->method);
        const auto& got = byMethod[name];
        ASSERT_EQ(got.size(), points.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const long k = static_cast<long>(i) + 1;
            EXPECT_EQ(std::stol(got[i][2]), k);
            // written with 17 digits: read back exactly
            EXPECT_EQ(std::stod(got[i][0]), static_cast<double>(k) * runs.section().period());
            EXPECT_EQ(std::stod(got[i][3]), wrapTheta(points[i].angle));
            EXPECT_EQ(std::stod(got[i][4]), points[i].angularVelocity);
            EXPECT_EQ(std::stod(got[i][7]), lab.params().damping);
            EXPECT_EQ(std::stod(got[i][9]), lab.params().driveFrequency);
        }
    }
}

TEST_F(ScratchDir, WritesWholeOrNothing)
{
    const std::string target = dir + "/out.csv";
    fileexport::Result ok = fileexport::writeWhole(target, [](std::FILE* f, std::string&) {
        return std::fputs("a,b\n", f) >= 0;
    });
    ASSERT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(testsupport::readFile(target), "a,b\n");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"out.csv"});

    // a writer that gives up leaves the old file as it was and no temporary behind
    fileexport::Result failed = fileexport::writeWhole(target, [](std::FILE* f, std::string& e) {
        std::fputs("half", f);
        e = "gave up";
        return false;
    });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "gave up");
    EXPECT_EQ(testsupport::readFile(target), "a,b\n");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{"out.csv"});

    // a folder that is not there: a reason, no crash
    fileexport::Result nowhere = fileexport::writeWhole(dir + "/gone/out.csv",
        [](std::FILE*, std::string&) { return true; });
    EXPECT_FALSE(nowhere.ok);
    EXPECT_EQ(nowhere.error, "No such file or directory");
}

TEST_F(ScratchDir, NamesAreFreshAndDated)
{
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 12;
    moment.tm_hour = 19;
    moment.tm_min = 5;
    moment.tm_sec = 7;
    moment.tm_isdst = -1;
    const std::string stem = fileexport::stem(std::mktime(&moment));
    EXPECT_EQ(stem, "pendulum-lab-20261212-190507");
    const std::string first = fileexport::freshPath(dir, stem, ".csv");
    EXPECT_EQ(first, dir + "/" + stem + ".csv");
    std::ofstream(first) << "x";
    EXPECT_EQ(fileexport::freshPath(dir, stem, ".csv"), dir + "/" + stem + "-2.csv");
}

TEST_F(ScratchDir, PngHoldsTheImageTopRowFirst)
{
    // 3 x 2, bottom row first as GL reads it: bottom red, top blue
    const unsigned char rgb[] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    const std::string path = dir + "/shot.png";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::string error;
    ASSERT_TRUE(writePng(out, 3, 2, rgb, error)) << error;
    std::fclose(out);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back[2], 255);  // top-left blue
    EXPECT_EQ(back[9], 255);  // bottom-left red
}

}  // namespace
