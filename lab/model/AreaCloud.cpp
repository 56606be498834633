/*
 * Builds, steps and thins the area cloud: for each method a vector of MethodRun started on a
 * sunflower-spread disk of states round the release state. build picks a stride from h and the
 * speed, then seeds every stride-th point of the `size`-point pattern for every method. step
 * advances every run by one output step. setStepSize and thinFor only ever widen the stride,
 * dropping runs in place so that the points kept are a subset of those already carried.
 */
#include "lab/model/AreaCloud.h"

#include "pendulum/Angles.h"
#include "pendulum/Methods.h"

#include <cmath>

int AreaCloud::pointsAt(int stride)
{
    // Ceiling division: stride 1 carries 300 points, stride 2 carries 150, stride 32 carries (300
    // + 31) / 32 = 10.
    return (size + stride - 1) / stride;
}

int AreaCloud::strideFor(double stepSize, double speed, int methods)
{
    constexpr double frame = 1.0 / 60.0;  // s of real time
    constexpr int widest = 32;
    // Method steps one point costs per frame, summed over the methods. Example: h = 0.001 s, speed
    // 1 and 8 methods give 16.67 x 8 ≈ 133; 300 points cost 40000 and 150 cost 20000, both over
    // 16000, but 75 cost 10000, so the stride is 4.
    const double stepsPerPoint = speed * frame / stepSize * static_cast<double>(methods);
    int s = 1;
    // Doubling keeps strides powers of two, which thinFor relies on; at 32 the loop stops even if
    // the budget is still exceeded.
    while (s < widest && static_cast<double>(pointsAt(s)) * stepsPerPoint > stepBudget)
        s *= 2;
    return s;
}

void AreaCloud::build(const PendulumState& released, const PendulumParams& p, double stepSize, double speed,
                      const Tolerance& tolerance)
{
    runs.clear();
    const auto& methods = allMethods();
    stride = strideFor(stepSize, speed, static_cast<int>(methods.size()));
    // A sunflower pattern: evenly spread over the disk, the same every time.
    const double goldenAngle = pi * (3.0 - std::sqrt(5.0));
    const double w0 = std::sqrt(p.gravity / p.length);
    for (const MethodInfo& info : methods) {
        std::vector<MethodRun>& cloud = runs.emplace_back();
        cloud.reserve(static_cast<size_t>(pointsAt(stride)));
        for (int i = 0; i < size; i += stride) {
            // The square root gives each point an equal share of area. i runs over the whole
            // pattern even when stride skips indices, so a thinned cloud samples the same pattern
            // as the full one.
            const double r = radius * std::sqrt((i + 0.5) / size);
            const double a = goldenAngle * i;
            // The omega offset is scaled by w0, so the disk is round in (theta, omega / w0).
            const PendulumState s{released.angle + r * std::cos(a), released.angularVelocity + r * w0 * std::sin(a)};
            cloud.emplace_back(info.method, p, s, stepSize, tolerance);
        }
    }
}

void AreaCloud::step()
{
    for (std::vector<MethodRun>& cloud : runs)
        for (MethodRun& run : cloud)
            run.step();
}

void AreaCloud::thinFor(double stepSize, double speed)
{
    const int wanted = strideFor(stepSize, speed, static_cast<int>(allMethods().size()));
    // Only widens: a narrower stride could not bring back dropped points, so a thinned cloud stays
    // thinned until build.
    if (runs.empty() || wanted <= stride)
        return;
    // Strides are powers of two, so the points kept are among those carried so far.
    const size_t every = static_cast<size_t>(wanted / stride);
    for (std::vector<MethodRun>& cloud : runs) {
        size_t out = 0;
        // Compacts in place, keeping every `every`-th run; going from stride 2 to 8 keeps runs 0,
        // 4, 8, ... of those carried.
        for (size_t i = 0; i < cloud.size(); i += every)
            cloud[out++] = cloud[i];
        cloud.erase(cloud.begin() + static_cast<std::ptrdiff_t>(out), cloud.end());
    }
    stride = wanted;
}

void AreaCloud::setStepSize(double stepSize, double speed)
{
    // Thinning first means h is never set on runs that are about to be dropped.
    thinFor(stepSize, speed);
    for (std::vector<MethodRun>& cloud : runs)
        for (MethodRun& run : cloud)
            run.setStepSize(stepSize);
}

std::vector<PendulumState> AreaCloud::states(int method) const
{
    std::vector<PendulumState> out;
    // Without a cloud any index gives an empty list; with one, method must index allMethods().
    if (runs.empty())
        return out;
    const std::vector<MethodRun>& of = runs[static_cast<size_t>(method)];
    out.reserve(of.size());
    for (const MethodRun& run : of)
        out.push_back(run.state());
    return out;
}
