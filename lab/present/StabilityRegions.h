#pragma once
#include "chart/GridContour.h"
#include "lab/model/Ensemble.h"
#include "pendulum/MethodAnalysis.h"
#include "pendulum/Methods.h"
#include "pendulum/PendulumPhysics.h"

#include <array>
#include <complex>
#include <vector>

// The stability panel's geometry, without GL: the stability regions of the shown methods in the
// plane of z = h lambda and where each method's own state puts it now.
//
// About a state theta (from the upward vertical) the motion's small deviations follow
//
//     delta'' = (g / L) cos(theta) delta,   so   lambda = +-sqrt((g / L) cos(theta)):
//
// a pair on the imaginary axis, +-i sqrt(g / L) at the bottom (the small swings' +-i omega0), at 0
// at the horizontal, on the real axis beyond it towards the top. A step of h multiplies a
// Runge-Kutta method's deviation by R(z), z = h lambda (pendulum/StabilityFunction.h), and a
// splitting method's by its one-step matrix, bounded while h omega stays within its stable stretch
// y* of the imaginary axis (pendulum/SplittingAnalysis.h).
//
// Judged now: the point of the pair in the closed left half-plane. Towards the top the other one,
// on the positive real axis, grows for every method as the motion itself grows there (e^z); it is
// drawn, never counted. A Runge-Kutta method is outside its region where |R(z)| > 1; a splitting
// method where |Im z| passes y*; on the real axis a splitting method's step, of determinant 1 as
// the flow's, mirrors the motion's own growth and shrinking, and is never outside.
namespace stability {

// The plane shown: Re z from -1.5 Y to 0.5 Y, Im z from -Y to Y, a square.
struct Window {
    double xLow = -5.25, xHigh = 1.75, yLow = -3.5, yHigh = 3.5;
    bool operator==(const Window& o) const
    {
        return xLow == o.xLow && xHigh == o.xHigh && yLow == o.yLow && yHigh == o.yHigh;
    }
};

// The window that holds |z| up to `reach` with room around it: Y = 3.5 (every explicit method's
// region to the fourth order and RK4's stretch of the imaginary axis), doubled until it holds
// 1.15 reach, at most 56. Doubling rather than following the reach keeps the regions still while
// h or Dormand-Prince's own step changes a little.
Window windowFor(double reach);

// z = h lambda for the state's theta, both roots: +-i h sqrt(-c), or +-h sqrt(c), c = (g / L)
// cos(theta). The one in the closed left half-plane first.
std::array<std::complex<double>, 2> swingPoints(double theta, const PendulumParams& p, double h);

// A method's region for a window: a Runge-Kutta method's |R(z)| <= 1 as cells of a grid and its
// boundary (in grid units, `cells` across and down, from the window's top-left corner); a
// splitting method's stable stretch.
struct Region {
    static constexpr int cells = 120;

    Method method;
    SchemeKind kind = SchemeKind::RungeKutta;
    StabilityFunction function;   // Runge-Kutta
    double stableImaginary = 0.0; // y*: |R(iy)| <= 1, or |trace M(y)| <= 2, for 0 <= y <= y*
    std::vector<chart::CellRun> fill;
    std::vector<chart::GridSegment> boundary;
};

Region regionOf(Method m, const Window& w);

// Whether z lies outside the region (see above: a point in the open right half-plane never is).
bool outside(const Region& r, std::complex<double> z);

// The regions of the methods shown, made when the methods, the window or the method registry
// change and kept between frames otherwise (a region is a hundred thousand evaluations of R).
class Regions {
public:
    // True when anything was made again.
    bool update(const std::vector<Method>& methods, const Window& w);
    const std::vector<Region>& all() const { return regions; }
    const Window& window() const { return shownWindow; }
    // The region of a method shown; nullptr for another.
    const Region* of(Method m) const;

private:
    std::vector<Region> regions;  // in the order of `methods`
    Window shownWindow;
    long revision = -1;  // the registry's, when made
};

// Each method shown where its own state and step put it now: the step is h, or Dormand-Prince's
// own once it has taken one.
struct MethodPoint {
    Method method;
    double h = 0.0;
    std::array<std::complex<double>, 2> z;  // swingPoints of its state
    bool outside = false;                   // the judged point lies outside its region
    bool stopped = false;                   // its run stopped (blew up): no point, never outside
    double stableStep = 0.0;                // y* / sqrt(g / L): its largest step for small swings
};

double stepOf(Method m, const Ensemble& runs, double h);
// The window for the methods shown at their steps: |z| reaches h sqrt(g / L) at the top and the
// bottom.
Window windowNow(const std::vector<Method>& methods, const Ensemble& runs, double h);
// For the regions made (Regions::update), in their order.
std::vector<MethodPoint> pointsNow(const Regions& regions, const Ensemble& runs, double h);

}  // namespace stability
