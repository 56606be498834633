/*
 * Builds the stability panel's data. windowNow() sizes the plane from the methods' steps.
 * Regions::update() makes each shown method's region for that window through regionOf().
 * pointsNow() then places each method's current z against its region with outside(). Regions keeps
 * the made regions with their window and the registry revision; update() must run before
 * pointsNow(), whose points follow its order.
 */
#include "lab/present/StabilityRegions.h"

#include <algorithm>
#include <cmath>

namespace stability {

namespace {

constexpr double smallestHalf = 3.5;
constexpr double largestHalf = 56.0;
// |R(z)| within this of 1 counts as on the boundary: inside. The imaginary axis of a symplectic
// Gauss method, where |R| = 1 exactly, comes out a few units of round-off either side.
constexpr double onTheBoundary = 1e-9;

}  // namespace

Window windowFor(double reach)
{
    double y = smallestHalf;
    const double wanted = 1.15 * (std::isfinite(reach) ? reach : largestHalf);
    // Example: reach 10 wants 11.5, so Y goes 3.5, 7, 14 and stops at 14. An infinite reach is
    // taken as 56, and no reach grows Y past 56.
    while (y < wanted && y < largestHalf)
        y *= 2.0;
    // Re spans 2Y (from -1.5Y to 0.5Y), the same as Im, so the window is square.
    return {-1.5 * y, 0.5 * y, -y, y};
}

std::array<std::complex<double>, 2> swingPoints(double theta, const PendulumParams& p, double h)
{
    const double c = p.gravity / p.length * std::cos(theta);
    // c <= 0 holds below the horizontal (theta measured from the top, cos < 0), where the roots
    // lie on the imaginary axis; c = 0 gives both at 0.
    if (c <= 0.0) {
        const double y = h * std::sqrt(-c);
        return {std::complex<double>(0.0, y), std::complex<double>(0.0, -y)};
    }
    const double x = h * std::sqrt(c);
    // With real roots the negative one comes first, since it is the judged point.
    return {std::complex<double>(-x, 0.0), std::complex<double>(x, 0.0)};
}

Region regionOf(Method m, const Window& w)
{
    Region r;
    r.method = m;
    const MethodInfo& info = methodInfo(m);
    if (!info.scheme)
        return r;
    const MethodAnalysis a = analyseMethod(*info.scheme);
    r.kind = a.kind;
    r.stableImaginary = a.stableImaginary;
    // A splitting method keeps only its stable stretch; no grid is evaluated for it.
    if (a.kind != SchemeKind::RungeKutta)
        return r;
    r.function = a.stability;
    // log |R| on the grid's nodes, row by row from the top; where P or Q vanish it is held at
    // +-40, and taken as outside where both do
    chart::GridValues grid;
    grid.columns = grid.rows = Region::cells;
    grid.values.reserve(static_cast<size_t>(Region::cells + 1) * static_cast<size_t>(Region::cells + 1));
    for (int j = 0; j <= Region::cells; ++j) {
        // Row j goes down from yHigh and column i right from xLow, matching the grid's top-left
        // origin; there are cells + 1 nodes each way, 121 by 121.
        const double y = w.yHigh - (w.yHigh - w.yLow) * j / Region::cells;
        for (int i = 0; i <= Region::cells; ++i) {
            const double x = w.xLow + (w.xHigh - w.xLow) * i / Region::cells;
            const std::complex<double> z(x, y);
            // Taking the difference of the logs rather than the log of P / Q avoids a division
            // when Q vanishes.
            const double v = std::log(std::abs(valueAt(a.stability.numerator, z))) -
                             std::log(std::abs(valueAt(a.stability.denominator, z)));
            grid.values.push_back(std::isnan(v) ? 40.0 : std::clamp(v, -40.0, 40.0));
        }
    }
    r.fill = chart::insideRuns(grid);
    r.boundary = chart::boundarySegments(grid);
    return r;
}

bool outside(const Region& r, std::complex<double> z)
{
    // No point in the open right half-plane counts as outside, since the motion itself grows
    // there.
    if (z.real() > 0.0)
        return false;
    // A splitting method is outside only on the imaginary axis, beyond y*; a point off the axis
    // never is.
    if (r.kind == SchemeKind::Splitting)
        return z.real() == 0.0 && std::fabs(z.imag()) > r.stableImaginary;
    // Written as !(<=) so that a NaN |R| counts as outside.
    return !(std::abs(valueAt(r.function, z)) <= 1.0 + onTheBoundary);
}

bool Regions::update(const std::vector<Method>& methods, const Window& w)
{
    // A new registry revision invalidates every kept region, just as a new window does.
    const bool sameWindow = w == shownWindow && revision == methodRegistryRevision();
    bool same = sameWindow && methods.size() == regions.size();
    for (size_t i = 0; same && i < methods.size(); ++i)
        same = regions[i].method == methods[i];
    if (same)
        return false;
    std::vector<Region> made;
    made.reserve(methods.size());
    for (Method m : methods) {
        // With the window unchanged, the regions of methods still shown are copied; only methods
        // newly shown cost a grid.
        const Region* kept = sameWindow ? of(m) : nullptr;
        made.push_back(kept ? *kept : regionOf(m, w));
    }
    regions = std::move(made);
    shownWindow = w;
    revision = methodRegistryRevision();
    return true;
}

const Region* Regions::of(Method m) const
{
    for (const Region& r : regions)
        if (r.method == m)
            return &r;
    return nullptr;
}

double stepOf(Method m, const Ensemble& runs, double h)
{
    // The adaptive method's own step is used only once it is positive; before that it uses h.
    if (methodInfo(m).adaptive && runs.adaptiveSteps().stepSize() > 0.0)
        return runs.adaptiveSteps().stepSize();
    return h;
}

Window windowNow(const std::vector<Method>& methods, const Ensemble& runs, double h)
{
    double reach = 0.0;
    const double rate = std::sqrt(runs.params().gravity / runs.params().length);
    for (Method m : methods)
        reach = std::max(reach, stepOf(m, runs, h) * rate);
    return windowFor(reach);
}

std::vector<MethodPoint> pointsNow(const Regions& regions, const Ensemble& runs, double h)
{
    std::vector<MethodPoint> points;
    points.reserve(regions.all().size());
    const double rate = std::sqrt(runs.params().gravity / runs.params().length);
    for (const Region& r : regions.all()) {
        MethodPoint p;
        p.method = r.method;
        p.h = stepOf(r.method, runs, h);
        p.z = swingPoints(runs.state(r.method).angle, runs.params(), p.h);
        p.stopped = runs.run(r.method).stopped();
        // A stopped run is never outside; otherwise the method is outside if either root is,
        // though a root in the right half-plane never is.
        p.outside = !p.stopped && (outside(r, p.z[0]) || outside(r, p.z[1]));
        // The step whose h omega0 equals y*. Example: y* = 2 and g / L = 4 give a step of 1.
        p.stableStep = r.stableImaginary / rate;
        points.push_back(p);
    }
    return points;
}

}  // namespace stability
