#include "lab/present/ChartColumns.h"

#include "lab/model/LabModel.h"
#include "lab/present/PanelLayout.h"
#include "lab/present/PanelPlacement.h"
#include "lab/present/PhaseScale.h"
#include "lab/present/TableColumns.h"
#include "lab/present/TableNumbers.h"
#include "lab/present/TableCells.h"
#include "lab/present/TextFit.h"
#include "lab/present/TimeChartWording.h"
#include "pendulum/Angles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(PanelPlacement, TitleStripStaysReachable)
{
    struct Case {
        const char* name;
        int x, y, width, windowWidth, windowHeight;
        int keptX, keptY;
        int strip = titleStripHeight;
    };
    const Case cases[] = {
        {"inside stays", 100, 200, 300, 1024, 720, 100, 200},
        {"past the right edge", 2000, 100, 300, 1024, 720, 964, 100},
        {"past the left edge", -900, 100, 300, 1024, 720, -240, 100},
        {"above the top", 10, -50, 300, 1024, 720, 10, 0},
        {"below the bottom", 10, 900, 300, 1024, 720, 10, 705},
        {"window made smaller", 700, 600, 300, 640, 480, 580, 465},
        {"narrow panel wholly in", 2000, 10, 40, 1024, 720, 984, 10},
        {"a strip of large text, wholly in", 10, 1100, 300, 1920, 1080, 10, 1052, 28},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        PanelPlacement::keepReachable(x, y, c.width, c.windowWidth, c.windowHeight, c.strip);
        EXPECT_EQ(x, c.keptX) << c.name;
        EXPECT_EQ(y, c.keptY) << c.name;
    }
}

TEST(PanelLayout, APlacedPanelKeepsItsPlaceInProportion)
{
    using Rect = PanelRect;
    struct Case {
        const char* name;
        Rect placed;  // a frame: strip and body
        int oldWidth, oldHeight, newWidth, newHeight;
        int x, y;
    };
    const Case cases[] = {
        {"at the left and top edges", {0, 0, 300, 215}, 1024, 720, 1920, 1080, 0, 0},
        {"at the right and bottom edges", {724, 505, 300, 215}, 1024, 720, 1920, 1080, 1620, 865},
        {"half way", {362, 252, 300, 215}, 1024, 720, 640, 480, 170, 132},
        {"back and forth", {100, 100, 300, 215}, 1024, 720, 1024, 720, 100, 100},
        {"wider than the new window", {50, 20, 800, 215}, 1024, 720, 640, 480, 0, 10},
    };
    for (const Case& c : cases) {
        const Rect r = panellayout::rescaled(c.placed, c.oldWidth, c.oldHeight, c.newWidth,
                                             c.newHeight);
        EXPECT_EQ(r.left, c.x) << c.name;
        EXPECT_EQ(r.top, c.y) << c.name;
        EXPECT_EQ(r.width, c.placed.width) << c.name;
        EXPECT_EQ(r.height, c.placed.height) << c.name;
    }
}

TEST(TextFit, ColumnsAndStatusPiecesDropWhole)
{
    EXPECT_EQ(textfit::columnsThatFit({200, 100, 100, 100}, 420), 3);
    EXPECT_EQ(textfit::columnsThatFit({200, 100, 100, 100}, 400), 3) << "exactly full";
    EXPECT_EQ(textfit::columnsThatFit({500, 100}, 300), 1) << "the first column always stays";
    // by priority: the most wanted columns that fit, in their own places
    EXPECT_EQ(textfit::columnsKept({200, 100, 100, 150, 100}, {4, 3, 1, 2}, 460),
              (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(textfit::columnsKept({200, 100, 100}, {2, 1}, 150),
              (std::vector<bool>{true, false, false}));

    struct Case {
        const char* name;
        std::vector<int> widths;
        int available, lines;
        std::vector<int> on;
    };
    const Case cases[] = {
        {"all on one line", {100, 100, 100}, 400, 2, {0, 0, 0}},
        {"the third goes on", {100, 100, 100}, 300, 2, {0, 0, 1}},
        {"no line left for the last", {200, 200, 200}, 300, 2, {0, 1, -1}},
        {"a piece wider than a line is left out", {100, 500, 100}, 300, 2, {0, -1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textfit::flow(c.widths, c.available, c.lines, 40), c.on) << c.name;
    // groups start their own line while there is one, then share the last
    EXPECT_EQ(textfit::flow({100, 100, 100, 100}, 1000, 2, 40, {true, false, true, true}),
              (std::vector<int>{0, 0, 1, 1}));

    EXPECT_EQ(textfit::firstThatFits({300, 200, 100}, 250), 1);
    EXPECT_EQ(textfit::firstThatFits({300, 200, 100}, 50), 2) << "the shortest when none fits";
}

TEST(TableNumbers, NoNegativeZeroOneMantissaAndRoundOffAsZero)
{
    struct Case {
        const char* name;
        std::string shown, expected;
    };
    const Case cases[] = {
        {"a small negative omega", tablenumbers::fixed(-0.00001, 4), "0.0000"},
        {"negative zero", tablenumbers::fixed(-0.0, 4), "0.0000"},
        {"a negative that shows", tablenumbers::fixed(-0.00006, 4), "-0.0001"},
        {"one mantissa length: round", tablenumbers::signedScientific(1e-4, 3, 1e-14), "+1.00e-4"},
        {"one mantissa length: long", tablenumbers::signedScientific(-1.2345e-4, 3, 1e-14),
         "-1.23e-4"},
        {"large exponent", tablenumbers::signedScientific(2.5e-12, 3, 1e-14), "+2.50e-12"},
        {"the exact row's round-off", tablenumbers::signedScientific(-1.1e-16, 3, 1e-14), "0"},
        {"exactly zero", tablenumbers::signedScientific(0.0, 3, 1e-14), "0"},
        {"above round-off", tablenumbers::signedScientific(3e-13, 3, 1e-14), "+3.00e-13"},
        {"from 1 on, plainly", tablenumbers::signedScientific(4.0512, 3, 1e-14), "+4.05"},
        {"tens, plainly", tablenumbers::signedScientific(-14.237, 3, 1e-14), "-14.2"},
        {"hundreds, plainly", tablenumbers::signedScientific(142.4, 3, 1e-14), "+142"},
        {"rounding up into the next power", tablenumbers::signedScientific(9.996, 3, 1e-14), "+10.0"},
        {"a thousand and more", tablenumbers::signedScientific(1234.0, 3, 1e-14), "+1.23e3"},
        {"just below 1", tablenumbers::signedScientific(-0.5, 3, 1e-14), "-5.00e-1"},
        {"an area factor near 1", tablenumbers::factorFromLogarithm(std::log(1.000740822), 1), "1.000740822"},
        {"an area factor of 1", tablenumbers::factorFromLogarithm(0.0, 1), "1"},
        {"a factor a double cannot hold", tablenumbers::factorFromLogarithm(-400.0 * std::log(10.0), 1),
         "1.000000e-400"},
        {"a small factor", tablenumbers::factorFromLogarithm(std::log(1.713989e-28), 1), "1.713989e-28"},
        {"a large one, folded over", tablenumbers::factorFromLogarithm(std::log(2.5e9), -1), "-2.500000e9"},
        {"no area left", tablenumbers::factorFromLogarithm(-HUGE_VAL, 0), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected) << c.name;
}

// With friction or the drive on the table's error columns are measured against the reference and
// their headings say so; no heading then names the exact motion, and without the reference none
// names the reference. The other columns read alike either way.
TEST(TableColumns, TheErrorHeadingsNameWhatTheyAreMeasuredAgainst)
{
    using tablecolumns::headingOf;
    struct Case {
        const char* name;
        const char* heading;
        const char* referenceHeading;
    };
    const Case measured[] = {
        {"the energy error", "dE/E0", "dE/E0 ref"},
        {"the angle's difference", "theta - exact", "theta - ref"},
    };
    for (const Case& c : measured) {
        const auto column = std::find_if(std::begin(tablecolumns::columns), std::end(tablecolumns::columns),
                                         [&](const tablecolumns::Column& k) { return std::string(k.heading) == c.heading; });
        ASSERT_NE(column, std::end(tablecolumns::columns)) << c.name;
        EXPECT_STREQ(headingOf(*column, true), c.referenceHeading) << c.name;
    }
    int differing = 0;
    for (const tablecolumns::Column& c : tablecolumns::columns) {
        const std::string plain = headingOf(c, false), reference = headingOf(c, true);
        EXPECT_EQ(plain.find("ref"), std::string::npos) << plain;
        EXPECT_EQ(reference.find("exact"), std::string::npos) << reference;
        differing += plain != reference ? 1 : 0;
    }
    EXPECT_EQ(differing, 3) << "only the error columns and the area change";
    const tablecolumns::Column& area = tablecolumns::columns[tablecolumns::count - 1];
    EXPECT_STREQ(area.heading, "area");
    EXPECT_NE(std::string(headingOf(area, true)).find("e^(-bt)"), std::string::npos)
        << "against the exact flow's shrinking";
}

// With friction the reference's row gets a period wherever a method's has one (measured alike,
// from its turning points), and the area column is the factor against the exact flow's e^(-b t):
// 1 in the reference's row however long the run, where e^(-b t) itself passed the smallest double
// after 1500 s at b = 0.5 and the row read 1e-322 and then 0.
TEST(TableRows, WithFrictionTheReferenceHasItsPeriodAndTheAreaNeverUnderflows)
{
    LabModel lab;
    lab.set(SettingId::friction, 0.5);
    // long steps to reach 1600 s soon, yet eight or more to a swing, so that every run has a period
    lab.set(SettingId::stepSize, 0.16);
    lab.setPaused(true);
    const int area = tablecolumns::count - 1, period = tablecolumns::count - 2;
    bool periodsSeen = false;
    while (lab.ensemble().time() < 1600.0) {
        lab.stepOnce();
        const std::vector<tablecells::Row> rows = tablecells::rows(lab);
        ASSERT_EQ(rows.size(), lab.shownMethods().size() + 1);
        const tablecells::Row& reference = rows.back();
        ASSERT_TRUE(reference.truth);
        ASSERT_EQ(reference.name, "Reference");
        for (const tablecells::Row& r : rows) {
            if (r.cells[period] != "-") {
                periodsSeen = true;
                ASSERT_NE(reference.cells[period], "-") << "t = " << lab.ensemble().time() << ": " << r.name << " has a period";
            }
            // never a number on its way down to nothing, as a double below 1e-300 is
            const std::string& cell = r.cells[area];
            const size_t e = cell.find('e');
            ASSERT_TRUE(e == std::string::npos || std::stoi(cell.substr(e + 1)) > -300) << r.name << ": " << cell;
            ASSERT_NE(cell, "0") << r.name;
        }
        ASSERT_EQ(reference.cells[area], "1");
    }
    EXPECT_TRUE(periodsSeen);
    const auto rk4 = tablecells::rows(lab)[2];
    EXPECT_EQ(rk4.name, "Runge-Kutta 4");
    // the fourth-order method follows the flow's shrinking by e^-800 to within a tenth, ten
    // thousand steps of 0.16 s on
    EXPECT_NEAR(std::stod(rk4.cells[area]), 1.0, 0.1);
    EXPECT_EQ(rk4.look, lookOf(Method::RungeKutta4, lab.shownMethods()));
}

// A recording of one method, the energy errors `values`, the angles `thetas` (the truth's
// `truth`), one sample per 0.01 s.
Recording series(const std::vector<double>& values, const std::vector<double>& thetas = {}, double truth = 0.0)
{
    Recording samples(1);
    for (size_t i = 0; i < std::max(values.size(), thetas.size()); ++i) {
        const double e = i < values.size() ? values[i] : 0.0;
        const PendulumState s{i < thetas.size() ? thetas[i] : 0.0, 0.0};
        samples.add(0.01 * static_cast<double>(i), 0.01, {truth, 0.0}, &s, &e);
    }
    return samples;
}

TEST(ChartColumns, EachColumnHoldsItsSamplesLowestAndHighest)
{
    // two columns of four samples each over t = 0 .. 0.08
    const Recording samples = series({-1e-2, 1e-5, -3e-3, 2e-4, 5e-6, 4e-6, 3e-6, 2e-6});
    const auto energy = [](const Recording& r, int columns, double tHigh, bool magnitudes) {
        return chartcolumns::extremes(r, ChartQuantity::energyError, 0, columns, tHigh, magnitudes);
    };
    const auto linear = energy(samples, 2, 0.08, false);
    ASSERT_EQ(linear.size(), 2u);
    EXPECT_EQ(linear[0].index, 0);
    EXPECT_EQ(linear[0].low, -1e-2);
    EXPECT_EQ(linear[0].high, 2e-4);
    EXPECT_TRUE(linear[0].lowFirst) << "the high came last";
    EXPECT_EQ(linear[1].low, 2e-6);
    EXPECT_EQ(linear[1].high, 5e-6);
    EXPECT_FALSE(linear[1].lowFirst) << "falling: the low came last";

    // On the logarithmic scale the magnitudes of the samples: a sign-changing error spans from
    // its smallest magnitude, not from the magnitude of its signed maximum.
    const auto magnitudes = energy(samples, 2, 0.08, true);
    ASSERT_EQ(magnitudes.size(), 2u);
    EXPECT_EQ(magnitudes[0].low, 1e-5);
    EXPECT_EQ(magnitudes[0].high, 1e-2);
    EXPECT_EQ(magnitudes[1].low, 2e-6);
    EXPECT_EQ(magnitudes[1].high, 5e-6);

    EXPECT_TRUE(energy(Recording(1), 100, 10.0, true).empty());
    // a sample at the very end of the axis still lands in a column
    EXPECT_EQ(energy(series({1.0, 2.0}), 1, 0.01, false).back().index, 1);
}

// The angle's series: theta - pi in (-pi, pi], broken where it comes round through the top so that
// no column spans the wrap; its error against the exact motion's angle is measured on the circle.
TEST(ChartColumns, AnAngleIsBrokenWhereItWrapsAndItsErrorIsMeasuredOnTheCircle)
{
    // going over the top: theta runs on past 2 pi (the top, seen from below, is 0 and 2 pi)
    const Recording samples = series({}, {5.8, 6.1, 6.4, 6.7, 7.0, 7.3}, 6.2);
    using Quantity = ChartQuantity;
    EXPECT_NEAR(chartcolumns::valueOf(samples, 0, Quantity::angle, 0), 5.8 - pi, 1e-12);
    EXPECT_NEAR(chartcolumns::valueOf(samples, 5, Quantity::angle, 0), 7.3 - 3.0 * pi, 1e-12);
    EXPECT_NEAR(chartcolumns::valueOf(samples, 5, Quantity::angle, chartcolumns::truthSeries), 6.2 - pi, 1e-12);
    // 7.3 is 1.1 past the truth's 6.2, not 2 pi - 1.1 short of it
    EXPECT_NEAR(chartcolumns::valueOf(samples, 5, Quantity::angleError, 0), 1.1, 1e-12);
    EXPECT_NEAR(chartcolumns::valueOf(samples, 0, Quantity::angleError, 0), 0.4, 1e-12);
    EXPECT_EQ(chartcolumns::valueOf(samples, 0, Quantity::angleError, chartcolumns::truthSeries), 0.0);

    // Two columns of three samples; the wrap falls between 6.1 and 6.4 (pi + pi), in column 0.
    const auto columns = chartcolumns::extremes(samples, Quantity::angle, 0, 2, 0.06, false);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].index, 0);
    EXPECT_FALSE(columns[0].breakBefore);
    EXPECT_NEAR(columns[0].high, 6.1 - pi, 1e-12);
    EXPECT_EQ(columns[1].index, 0) << "the same column again, after the break";
    EXPECT_TRUE(columns[1].breakBefore);
    EXPECT_NEAR(columns[1].low, 6.4 - 3.0 * pi, 1e-12);
    EXPECT_EQ(columns[2].index, 1);
    EXPECT_FALSE(columns[2].breakBefore);
    for (const auto& c : columns)
        EXPECT_LT(c.high - c.low, pi) << "no column spans the wrap";

    // The energy error's series is never broken, however it jumps.
    const auto energy = chartcolumns::extremes(series({-4.0, 4.0, -4.0}), Quantity::energyError, 0, 1, 0.02, false);
    ASSERT_EQ(energy.size(), 2u);
    EXPECT_EQ(energy[0].low, -4.0);
    EXPECT_EQ(energy[0].high, 4.0);
}

// After a long run the angle's chart holds only its latest window, where a method's line still
// swings from column to column (each column a small part of the swing's height); over the whole
// run the same columns would each span the whole swing, a solid band. The errors' charts still
// start at the run's start.
TEST(ChartColumns, TheAngleShowsTheLatestWindowAndTheErrorsTheWholeRun)
{
    using Quantity = ChartQuantity;
    using chartcolumns::Span;
    LabModel lab;
    lab.setPaused(true);
    while (lab.ensemble().time() < 400.0)
        lab.stepOnce();
    const Recording& samples = lab.ensemble().recording();
    const double now = samples.time(samples.size() - 1);
    ASSERT_DOUBLE_EQ(samples.time(0), 0.0);
    constexpr int columns = 300;
    const int rk4 = Method::RungeKutta4.index();

    const Span window = chartcolumns::spanOf(Quantity::angle, now);
    EXPECT_EQ(window.high, now);
    EXPECT_DOUBLE_EQ(window.low, now - chartcolumns::angleWindow);
    EXPECT_EQ(chartcolumns::spanOf(Quantity::angle, 15.0).low, 0.0) << "a short run is shown whole";

    // The mean height of a column as a share of the line's whole height.
    auto meanColumnShare = [&](const std::vector<chartcolumns::Column>& cs) {
        double low = HUGE_VAL, high = -HUGE_VAL, sum = 0.0;
        for (const chartcolumns::Column& c : cs) {
            low = std::min(low, c.low);
            high = std::max(high, c.high);
            sum += c.high - c.low;
        }
        return sum / static_cast<double>(cs.size()) / (high - low);
    };
    const auto windowed = chartcolumns::extremes(samples, Quantity::angle, rk4, columns, window, false);
    ASSERT_GT(windowed.size(), 250u);
    EXPECT_EQ(windowed.front().index, 0) << "from the window's left edge";
    EXPECT_EQ(windowed.back().index, columns);
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (const chartcolumns::Column& c : windowed) {
        low = std::min(low, c.low);
        high = std::max(high, c.high);
    }
    EXPECT_GT(high - low, 1.0) << "the window holds whole swings";
    EXPECT_LT(meanColumnShare(windowed), 0.1);
    const auto whole = chartcolumns::extremes(samples, Quantity::angle, rk4, columns, Span{0.0, now}, false);
    // (a column of 1.3 s holds a good part of a swing, so neighbouring columns overlap)
    EXPECT_GT(meanColumnShare(whole), 0.4) << "the band the window avoids";

    for (Quantity q : {Quantity::energyError, Quantity::angleError}) {
        const Span span = chartcolumns::spanOf(q, now);
        EXPECT_EQ(span.low, 0.0);
        EXPECT_EQ(span.high, now);
        const auto cs = chartcolumns::extremes(samples, q, rk4, columns, span, q == Quantity::angleError);
        ASSERT_FALSE(cs.empty());
        EXPECT_EQ(cs.front().index, 0);
        EXPECT_EQ(cs.back().index, columns);
    }
}

// The exact orbit over one period, as the portrait samples it.
struct Orbit {
    std::vector<double> theta, omega;
};
Orbit orbitOf(const LabModel& lab)
{
    Orbit o;
    for (int i = 0; i <= 100; ++i) {
        const PendulumState s = lab.ensemble().truthAt(lab.ensemble().exactPeriod() * i / 100.0);
        o.theta.push_back(s.angle);
        o.omega.push_back(s.angularVelocity);
    }
    return o;
}

TEST(PhaseScale, TheFrameIsTheSameOnBothSidesAndAlwaysOpen)
{
    auto frameFor = [](double startDegrees, bool overTheTop) {
        LabModel lab;
        lab.setStartAngleDegrees(startDegrees);
        const Orbit o = orbitOf(lab);
        return phasescale::frame(o.theta, o.omega, lab.params(), overTheTop);
    };
    struct Case {
        const char* name;
        double right, left;  // the same swing started on either side
    };
    const Case cases[] = {{"45 degrees", 135.0, 225.0}, {"23 degrees", 157.0, 203.0},
                          {"174 degrees", 6.0, 354.0}, {"1 degree", 179.0, 181.0}};
    for (const Case& c : cases) {
        const phasescale::Frame r = frameFor(c.right, false), l = frameFor(c.left, false);
        EXPECT_DOUBLE_EQ(r.centre, pi) << c.name;
        EXPECT_DOUBLE_EQ(l.centre, pi) << c.name;
        EXPECT_NEAR(r.halfTheta, l.halfTheta, 1e-9) << c.name;
        EXPECT_NEAR(r.halfOmega, l.halfOmega, 1e-9) << c.name;
        EXPECT_GT(l.halfOmega, 0.05) << c.name;
        EXPECT_LE(l.halfTheta, pi) << c.name;
    }
    // 45 degrees: the swing's extent with half again around it
    const phasescale::Frame swing = frameFor(135.0, false);
    EXPECT_NEAR(swing.halfTheta, 1.5 * pi / 4.0, 1e-3);
    // over the top: the whole turn, the separatrix and the fastest path shown
    const phasescale::Frame whole = frameFor(135.0, true);
    EXPECT_DOUBLE_EQ(whole.halfTheta, pi);
    EXPECT_GT(whole.halfOmega, phasescale::separatrixOmega(pi, LabModel().params()));
    EXPECT_GT(phasescale::frame({pi}, {1.0}, LabModel().params(), true, -40.0).halfOmega, 40.0);
}

// Explicit Euler gains energy every swing: long before it goes over the top its path leaves the
// exact orbit's frame, and the frame grows to keep every point of the stretch drawn in sight. The
// Poincaré section shown alone has a frame of its own points.
TEST(PhaseScale, APathThatSpiralsOutStaysInTheFrameBeforeItGoesOverTheTop)
{
    LabModel lab;
    for (Method m : lab.shownMethods())
        lab.setShown(m, false);
    lab.setShown(Method::ExplicitEuler, true);
    lab.setPaused(true);
    for (int i = 0; i < 1500; ++i)
        lab.stepOnce();
    const Ensemble& runs = lab.ensemble();
    ASSERT_FALSE(phasescale::aboveSeparatrix(runs.state(Method::ExplicitEuler), lab.params())) << "still swinging";
    const Orbit o = orbitOf(lab);
    const phasescale::Stretch stretch = phasescale::recentStretch(lab, 3.0, 600);
    const phasescale::Frame f = phasescale::portraitFrame(lab, o.theta, o.omega, stretch);
    const phasescale::Frame orbitsOwn = phasescale::frame(o.theta, o.omega, lab.params(), false);
    EXPECT_GT(f.halfTheta, orbitsOwn.halfTheta) << "the spiral reaches past the orbit's frame";
    const Recording& samples = runs.recording();
    ASSERT_GT(stretch.count, 100u);
    for (size_t i = stretch.begin; i < samples.size(); ++i) {
        const PendulumState& s = samples.state(i, Method::ExplicitEuler.index());
        ASSERT_LE(std::fabs(wrapTheta(s.angle) - f.centre), f.halfTheta) << "sample " << i;
        ASSERT_LE(std::fabs(s.angularVelocity), f.halfOmega) << "sample " << i;
    }

    LabModel driven;
    driven.set(SettingId::drive, 1.0);
    driven.set(SettingId::section, static_cast<double>(SectionView::alone));
    driven.setPaused(true);
    for (int i = 0; i < 3000; ++i)
        driven.stepOnce();
    const Orbit d = orbitOf(driven);
    const phasescale::Frame alone =
        phasescale::portraitFrame(driven, d.theta, d.omega, phasescale::recentStretch(driven, 3.0, 600));
    double fastest = 0.0;
    for (Method m : driven.shownMethods())
        for (const PendulumState& s : driven.ensemble().section(m))
            fastest = std::max(fastest, std::fabs(s.angularVelocity));
    EXPECT_GT(fastest, 0.0);
    EXPECT_DOUBLE_EQ(alone.halfTheta, pi) << "the whole turn";
    EXPECT_GE(alone.halfOmega, fastest);
}

// A state goes over the top when its energy from the lowest point is above that of the bob
// balanced on top; the separatrix's omega at the bottom, 2 sqrt(g / L), divides the two.
TEST(PhaseScale, AStateGoesOverTheTopAboveTheSeparatrix)
{
    const PendulumParams p{9.81, 6.0};
    const double bottom = phasescale::separatrixOmega(pi, p);
    EXPECT_NEAR(bottom, 2.0 * std::sqrt(9.81 / 6.0), 1e-12);
    struct Case {
        const char* name;
        PendulumState s;
        bool over;
    } cases[] = {
        {"hanging at rest", {pi, 0.0}, false},
        {"a 179 degree swing at its end", {pi / 180.0, 0.0}, false},
        {"just below the separatrix at the bottom", {pi, 0.999 * bottom}, false},
        {"just above it, turning the other way", {pi, -1.001 * bottom}, true},
        {"nearly on top, still moving", {0.01, 0.1}, true},
        {"on the left, several turns on", {1.5 * pi + 8.0 * pi, 1.001 * phasescale::separatrixOmega(1.5 * pi, p)}, true},
        {"a run that blew up", {NAN, 1.0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phasescale::aboveSeparatrix(c.s, p), c.over) << c.name;
}

}  // namespace

namespace {

// Every title of the time chart and its axis name say what it is measured against: against the
// reference never "exact", against the exact motion never the reference; the titles come longest
// first, as the panel tries them.
TEST(TimeChartWording, SaysWhatTheChartIsMeasuredAgainst)
{
    for (ChartQuantity q : {ChartQuantity::energyError, ChartQuantity::angle, ChartQuantity::angleError})
        for (bool logarithmic : {false, true})
            for (bool reference : {false, true}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(q)) + (logarithmic ? " log" : "") +
                             (reference ? " reference" : " exact"));
                const timechart::Wording w = timechart::wordingOf(q, logarithmic, reference);
                std::vector<std::string> texts(w.titles.begin(), w.titles.end());
                for (size_t i = 0; i + 1 < texts.size(); ++i)
                    EXPECT_GE(texts[i].size(), texts[i + 1].size());
                texts.push_back(w.yName);
                for (const std::string& t : texts)
                    EXPECT_EQ(t.find(reference ? "exact" : "ref"), std::string::npos) << t;
                if (reference && q != ChartQuantity::angle) {
                    EXPECT_NE(std::string(w.yName).find("ref"), std::string::npos) << w.yName;
                }
                // Every title, the shortest a narrow strip falls back to included, says which key
                // takes the chart on (and for the energy error which one changes its scale):
                // with friction the longest titles no longer fit and the hint went with them.
                for (size_t i = 0; i < w.titles.size(); ++i) {
                    const std::string title = w.titles[i];
                    EXPECT_NE(title.find("C: "), std::string::npos) << title;
                    if (q == ChartQuantity::energyError) {
                        EXPECT_NE(title.find("y: "), std::string::npos) << title;
                    }
                }
            }
}

}  // namespace
