#include "output/TrajectoryCsv.h"

#include "pendulum/Angles.h"
#include "pendulum/SwingEnergy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

std::vector<std::string> linesOf(std::FILE* file)
{
    std::rewind(file);
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    return lines;
}

TEST(ShortestDecimal, ReadsBackToTheSameDouble)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.02, "0.02"},     {9.81, "9.81"}, {6.0, "6"},          {1e-8, "1e-08"},
                 {0.00125, "0.00125"}, {45.0, "45"},  {30.0, "30"}, {123456.0, "123456"}, {1.0 / 3.0, "0.3333333333333333"}};
    for (const Case& c : cases) {
        const std::string text = shortestDecimal(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), c.value) << text;
    }
}

// Every row names its method and step, carries the model's parameters in columns of their own
// (the same on every row), and its energies from the lowest point of the swing.
TEST(TrajectoryCsv, RowsCarryTheirParametersAndEnergiesFromTheLowestPoint)
{
    const PendulumParams p{3.71, 4.5};
    const CsvRun run{p, 2.0, {30.0, Side::Left}, {1e-9, 1e-9}};
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    TrajectoryCsv csv(file, run);
    csv.writeHeader();
    const PendulumState start{thetaFromAmplitude(run.start), 0.0};
    const PendulumState bottom{pi, 0.5};
    csv.row(0.0, "verlet", 0.01, start, start);
    csv.row(0.25, "verlet", 0.005, bottom, {3.0, -0.25});
    EXPECT_EQ(csv.rows(), 2);
    const std::vector<std::string> lines = linesOf(file);
    std::fclose(file);

    ASSERT_EQ(lines.size(), 3u);
    // the first fifteen columns where they always were, for readers by index
    EXPECT_EQ(lines[0], "t,method,h,theta,omega,potential,kinetic,total,relative_error,theta_error,g,L,m,"
                        "amplitude_deg,dopri5_tol,damping,drive_amplitude,drive_frequency,true_motion");
    const std::vector<std::string> first = split(lines[1]);
    const std::vector<std::string> second = split(lines[2]);
    ASSERT_EQ(first.size(), 19u);
    ASSERT_EQ(second.size(), 19u);
    for (const std::vector<std::string>& row : {first, second}) {
        EXPECT_EQ(row[1], "verlet");
        const std::vector<std::string> constants(row.begin() + 10, row.end());
        EXPECT_EQ(constants, (std::vector<std::string>{"3.71", "4.5", "2", "30", "1e-09", "0", "0", "0", "exact"}));
    }
    // the start on the left: theta above pi; at rest all its energy is potential, E0
    EXPECT_EQ(first[0], "0");
    EXPECT_EQ(first[2], "0.01");
    EXPECT_DOUBLE_EQ(std::stod(first[3]), 210.0 * pi / 180.0);
    const double e0 = 2.0 * 3.71 * 4.5 * (1.0 + std::cos(210.0 * pi / 180.0));
    EXPECT_NEAR(std::stod(first[5]), e0, 1e-12);
    EXPECT_NEAR(std::stod(first[7]), e0, 1e-12);
    EXPECT_EQ(std::stod(first[8]), 0.0);
    EXPECT_EQ(std::stod(first[9]), 0.0);
    // at the bottom nothing is potential; the step in force is written as it changed
    EXPECT_EQ(second[2], "0.005");
    EXPECT_NEAR(std::stod(second[5]), 0.0, 1e-12);
    const double kinetic = 0.5 * 2.0 * (4.5 * 0.5) * (4.5 * 0.5);
    EXPECT_NEAR(std::stod(second[6]), kinetic, 1e-12);
    EXPECT_NEAR(std::stod(second[8]), (kinetic - e0) / e0, 1e-12);
    EXPECT_EQ(std::stod(second[9]), pi - 3.0);
}

// With friction or a drive the rows carry b, A and Omega, say they are measured against the
// reference, and take the energy error against the reference's energy at the same time: what the
// true motion itself has lost to friction is not the method's error.
TEST(TrajectoryCsv, WithFrictionOrADriveTheRowsAreMeasuredAgainstTheReference)
{
    struct Case {
        PendulumParams params;
        const char* constants;
    } cases[] = {
        {{9.81, 6.0, 0.05, 0.0, 0.0}, "9.81,6,1.5,45,1e-08,0.05,0,0,reference"},
        {{9.81, 6.0, 0.0, 1.5, 0.85}, "9.81,6,1.5,45,1e-08,0,1.5,0.85,reference"},
        {{9.81, 6.0, 0.0, 0.0, 0.85}, "9.81,6,1.5,45,1e-08,0,0,0.85,exact"},  // a drive of no strength
    };
    for (const Case& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        TrajectoryCsv csv(file, {c.params, 1.5, {45.0, Side::Right}, {1e-8, 1e-8}});
        csv.writeHeader();
        const PendulumState method{2.0, 0.3};
        const PendulumState truth{2.1, 0.2};
        csv.row(1.0, "rk4", 0.02, method, truth);
        const std::vector<std::string> lines = linesOf(file);
        std::fclose(file);
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<std::string> row = split(lines[1]);
        ASSERT_EQ(row.size(), 19u);
        std::string constants;
        for (size_t i = 10; i < row.size(); ++i)
            constants += (i > 10 ? "," : "") + row[i];
        EXPECT_EQ(constants, c.constants);

        const double e0 = swingEnergies({thetaFromAmplitude({45.0, Side::Right}), 0.0}, c.params, 1.5).total;
        const double e = swingEnergies(method, c.params, 1.5).total;
        const double against = c.params.conservative() ? e0 : swingEnergies(truth, c.params, 1.5).total;
        EXPECT_NEAR(std::stod(row[8]), (e - against) / e0, 1e-15) << c.constants;
        EXPECT_EQ(std::stod(row[9]), 2.0 - 2.1) << c.constants;
    }
}

}  // namespace
