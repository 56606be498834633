// The stability panel's geometry without GL: where a state puts z = h lambda, which methods are
// outside their regions there (against the largest stable steps the analysis gives at the default
// pendulum: Verlet and semi-implicit Euler 1.564 s, RK4 2.212 s, Yoshida's method 1.230 s), the
// regions' cells and boundary, the window, and regions kept between frames.
#include "lab/present/StabilityRegions.h"

#include "lab/present/RegionPicture.h"

#include "lab/model/LabModel.h"
#include "pendulum/Angles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const PendulumParams pendulum{9.81, 6.0};  // the lab's default: omega0 = 1.2787 rad/s
const double omega0 = std::sqrt(9.81 / 6.0);

Method named(const char* name)
{
    return findMethod(name)->method;
}

// Round-off of one square root and a product.
constexpr double tight = 1e-12;

TEST(StabilityRegions, AStatePutsZOnTheImaginaryAxisBelowTheHorizontalAndOnTheRealAxisAbove)
{
    struct Case {
        const char* name;
        double theta, re, im;  // z[0] for h = 1; z[1] is -z[0]
        double tolerance;
    };
    // at the horizontal cos(pi / 2) is round-off, 6e-17, and z its square root times omega0
    const double horizontal = 1e-8 * omega0;
    const Case cases[] = {
        {"hanging", pi, 0.0, omega0, tight},
        {"45 degrees from the bottom", 0.75 * pi, 0.0, omega0 * std::sqrt(std::cos(0.25 * pi)), tight},
        {"horizontal", 0.5 * pi, 0.0, 0.0, horizontal},
        {"at the top", 0.0, -omega0, 0.0, tight},
        {"near the top on the left", -0.3, -omega0 * std::sqrt(std::cos(0.3)), 0.0, tight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double h : {1.0, 0.25}) {
            const auto z = stability::swingPoints(c.theta, pendulum, h);
            EXPECT_NEAR(z[0].real(), h * c.re, c.tolerance);
            EXPECT_NEAR(z[0].imag(), h * c.im, c.tolerance);
            EXPECT_NEAR(z[1].real(), -h * c.re, c.tolerance);
            EXPECT_NEAR(z[1].imag(), -h * c.im, c.tolerance);
            EXPECT_LE(z[0].real(), 0.0) << "the judged point first";
        }
    }
}

TEST(StabilityRegions, MethodsAreOutsideTheirRegionsPastTheirStableSteps)
{
    struct Case {
        const char* method;
        double theta, h;
        bool outside;
    };
    const Case cases[] = {
        {"verlet", pi, 1.55, false},
        {"verlet", pi, 1.58, true},
        {"euler", pi, 1.58, true},
        {"verlet", 0.2, 2.56, false},  // above the horizontal: the motion itself grows
        {"rk4", pi, 2.2, false},
        {"rk4", pi, 2.23, true},
        {"yoshida4", pi, 1.22, false},
        {"yoshida4", pi, 1.24, true},
        {"explicit-euler", pi, 0.02, true},  // every swing grows, however small the step
        {"midpoint", pi, 0.02, true},
        {"explicit-euler", 0.5 * pi, 2.56, false},  // at the horizontal z = 0
        {"explicit-euler", 0.3, 1.0, false},  // z = -1.25 on the real axis, within -2
        {"explicit-euler", 0.3, 2.0, true},   // z = -2.50
        {"implicit-euler", pi, 2.56, false},
        {"implicit-midpoint", pi, 2.56, false},  // |R| = 1 on the whole imaginary axis
    };
    const stability::Window w = stability::windowFor(0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " at theta " + std::to_string(c.theta) + ", h " + std::to_string(c.h));
        const stability::Region r = stability::regionOf(named(c.method), w);
        const auto z = stability::swingPoints(c.theta, pendulum, c.h);
        EXPECT_EQ(stability::outside(r, z[0]) || stability::outside(r, z[1]), c.outside);
        EXPECT_FALSE(stability::outside(r, {0.0, 0.0}));
        EXPECT_FALSE(stability::outside(r, {1.0, 0.0})) << "the right half-plane is never judged";
    }
}

// The region's cell at a z, and whether a run of the fill holds it.
bool filledAt(const stability::Region& r, const stability::Window& w, double x, double y)
{
    const int i = static_cast<int>((x - w.xLow) / (w.xHigh - w.xLow) * stability::Region::cells);
    const int j = static_cast<int>((w.yHigh - y) / (w.yHigh - w.yLow) * stability::Region::cells);
    for (const chart::CellRun& run : r.fill)
        if (run.row == j && i >= run.first && i < run.first + run.count)
            return true;
    return false;
}

// RK4's region holds -1 and not +1 or 3i, and its outline crosses the imaginary axis at
// +-2 sqrt(2) (its stretch y*); a splitting method has a stretch and no cells.
TEST(StabilityRegions, RegionsCellsAndOutlineAreTheStabilityFunctions)
{
    const stability::Window w = stability::windowFor(0.0);
    const stability::Region rk4 = stability::regionOf(Method::RungeKutta4, w);
    EXPECT_EQ(rk4.kind, SchemeKind::RungeKutta);
    EXPECT_NEAR(rk4.stableImaginary, 2.0 * std::sqrt(2.0), 1e-9);
    EXPECT_TRUE(filledAt(rk4, w, -1.0, 0.1));
    EXPECT_FALSE(filledAt(rk4, w, 1.0, 0.1));
    EXPECT_FALSE(filledAt(rk4, w, -0.1, 3.2));
    const double perCell = (w.yHigh - w.yLow) / stability::Region::cells;
    const double axis = -w.xLow / (w.xHigh - w.xLow) * stability::Region::cells;
    int crossings = 0;
    for (const chart::GridSegment& s : rk4.boundary)
        for (double y : {2.0 * std::sqrt(2.0), -2.0 * std::sqrt(2.0)}) {
            const double row = (w.yHigh - y) / perCell;
            // within a cell of where it crosses: the grid's resolution
            if (std::hypot(s.x1 - axis, s.y1 - row) < 1.0)
                ++crossings;
        }
    EXPECT_GE(crossings, 2) << "above and below";

    const stability::Region verlet = stability::regionOf(Method::Verlet, w);
    EXPECT_EQ(verlet.kind, SchemeKind::Splitting);
    EXPECT_NEAR(verlet.stableImaginary, 2.0, 1e-9);
    EXPECT_TRUE(verlet.fill.empty());
    EXPECT_TRUE(verlet.boundary.empty());
}

// The picture a frame draws: RK4's cells filled at 0.2 (the one region filled), its outline
// nearly opaque where it crosses the imaginary axis at 2 sqrt(2) i, Verlet's stretch a bar six
// pixels right of the axis up to 2i, nothing right of the regions; premultiplied.
TEST(StabilityRegions, ThePictureFillsOutlinesAndBarsInTheMethodsColours)
{
    stability::Regions regions;
    const stability::Window w = stability::windowFor(0.0);
    regions.update({Method::RungeKutta4, Method::Verlet}, w);
    const int side = 140;  // 20 pixels a unit of z
    const stability::RegionPicture picture = stability::regionPicture(regions, side);
    ASSERT_EQ(picture.side, side);
    ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(4 * side * side));
    const auto at = [&](int x, int y) { return &picture.rgba[static_cast<size_t>(4 * (y * side + x))]; };
    const auto column = [&](double re) { return static_cast<int>((re - w.xLow) / (w.xHigh - w.xLow) * side); };
    const auto row = [&](double im) { return static_cast<int>((w.yHigh - im) / (w.yHigh - w.yLow) * side); };
    const unsigned green = methodInfo(Method::RungeKutta4).colour, pink = methodInfo(Method::Verlet).colour;

    const unsigned char* inside = at(column(-1.0), row(0.5));
    EXPECT_EQ(inside[3], 51);  // 0.2 of 255
    // premultiplied: each channel 0.2 of the colour's, to a unit of rounding
    EXPECT_NEAR(inside[1], 0.2 * ((green >> 8) & 0xFF), 1.0);
    const unsigned char* right = at(column(1.5), row(0.5));
    EXPECT_EQ(right[3], 0);

    int outline = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            outline += at(column(0.0) + dx, row(2.0 * std::sqrt(2.0)) + dy)[3] >= 240 ? 1 : 0;
    EXPECT_GE(outline, 2) << "RK4's outline where it crosses the axis";

    const unsigned char* bar = at(column(0.0) + 6, row(1.0));
    EXPECT_GE(bar[3], 240);
    EXPECT_NEAR(bar[0], 0.95 * ((pink >> 16) & 0xFF) + 0.05 * 0.2 * ((green >> 16) & 0xFF), 2.0);
    EXPECT_LT(at(column(0.0) + 6, row(2.6))[3], 100) << "the bar ends at 2i";
}

TEST(StabilityRegions, TheWindowDoublesToHoldTheReach)
{
    struct Case {
        double reach, half;
    };
    const Case cases[] = {{0.0, 3.5}, {3.0, 3.5}, {3.3, 7.0}, {2.56 * omega0, 7.0}, {20.0, 28.0}, {1000.0, 56.0},
                          {HUGE_VAL, 56.0}};
    for (const Case& c : cases) {
        const stability::Window w = stability::windowFor(c.reach);
        EXPECT_EQ(w.yHigh, c.half) << c.reach;
        EXPECT_EQ(w.yLow, -c.half);
        EXPECT_EQ(w.xLow, -1.5 * c.half);
        EXPECT_EQ(w.xHigh, 0.5 * c.half);
    }
}

// Made once for the methods shown and the window; a frame that changes neither makes nothing.
TEST(StabilityRegions, RegionsAreKeptUntilTheMethodsOrTheWindowChange)
{
    stability::Regions regions;
    const stability::Window small = stability::windowFor(1.0), large = stability::windowFor(10.0);
    EXPECT_TRUE(regions.update({Method::RungeKutta4, Method::Verlet}, small));
    EXPECT_FALSE(regions.update({Method::RungeKutta4, Method::Verlet}, small));
    ASSERT_EQ(regions.all().size(), 2u);
    EXPECT_EQ(regions.all()[0].method, Method::RungeKutta4);
    EXPECT_TRUE(regions.update({Method::Verlet}, small));
    EXPECT_EQ(regions.of(Method::RungeKutta4), nullptr);
    ASSERT_NE(regions.of(Method::Verlet), nullptr);
    EXPECT_TRUE(regions.update({Method::Verlet, Method::RungeKutta4}, large));
    EXPECT_EQ(regions.window(), large);
    EXPECT_FALSE(regions.update({Method::Verlet, Method::RungeKutta4}, large));
}

// The lab at h = 2.56 s from its start, 45 degrees from the bottom, where |z| = 2.75: past Verlet's
// and semi-implicit Euler's stretch of 2, within RK4's 2.83; each method's largest stable step
// beside it. Dormand-Prince is judged at its own step.
TEST(StabilityRegions, TheLabsMethodsNowAtTheirOwnSteps)
{
    LabModel lab;
    for (const MethodInfo& m : allMethods())
        lab.setShown(m.method, true);
    ASSERT_TRUE(lab.set(SettingId::stepSize, 2.56));
    const std::vector<Method> shown = lab.shownMethods();
    stability::Regions regions;
    regions.update(shown, stability::windowNow(shown, lab.ensemble(), 2.56));
    EXPECT_EQ(regions.window().yHigh, 7.0);
    const std::vector<stability::MethodPoint> now = stability::pointsNow(regions, lab.ensemble(), 2.56);
    ASSERT_EQ(now.size(), shown.size());
    for (const stability::MethodPoint& p : now) {
        const std::string name = methodInfo(p.method).name;
        SCOPED_TRACE(name);
        EXPECT_NEAR(std::abs(p.z[0]), 2.56 * omega0 * std::sqrt(std::cos(0.25 * pi)), 1e-9);
        const bool expected = name == "verlet" || name == "euler" || name == "explicit-euler" || name == "midpoint" ||
                              name == "yoshida4" || name == "dopri5";
        EXPECT_EQ(p.outside, expected);
    }
    EXPECT_NEAR(now[static_cast<size_t>(Method::Verlet.index())].stableStep, 2.0 / omega0, 1e-9);
    EXPECT_NEAR(now[static_cast<size_t>(Method::RungeKutta4.index())].stableStep, 2.0 * std::sqrt(2.0) / omega0, 1e-9);

    // Dormand-Prince's own steps, well under its stretch of 1.0 rad/s of h omega
    lab.setPaused(true);
    lab.stepOnce();
    const double own = lab.ensemble().adaptiveSteps().stepSize();
    ASSERT_GT(own, 0.0);
    ASSERT_LT(own, 0.5);
    EXPECT_EQ(stability::stepOf(Method::DormandPrince, lab.ensemble(), 2.56), own);
    const std::vector<stability::MethodPoint> later = stability::pointsNow(regions, lab.ensemble(), 2.56);
    EXPECT_FALSE(later[static_cast<size_t>(Method::DormandPrince.index())].outside);
}

}  // namespace
