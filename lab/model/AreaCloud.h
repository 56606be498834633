#pragma once
#include "pendulum/DormandPrince.h"
#include "pendulum/MethodRun.h"
#include "pendulum/PendulumPhysics.h"

#include <vector>

// The area cloud: a disk of start states around the start (radius `radius` in theta, that times
// w0 = sqrt(g / L) in omega), run by every method beside its own run, so that the phase portrait
// shows the area each method keeps, grows or loses.
//
// At small h or high speed the cloud is thinned, so that its steps stay within a budget per frame
// of 1/60 s: the disk's points taken every 2nd, 4th, ... up to every 32nd (10 points), the fewest
// that keep (steps of h a frame asks for) x (methods) x (points) within `stepBudget`. Every such
// subset still spreads evenly over the whole disk, so the cloud's extent and area keep their
// meaning. Decided from h and the speed alone, never from a timing; a thinned cloud stays thinned
// until it is built again.
class AreaCloud {
public:
    static constexpr int size = 300;
    static constexpr double radius = 0.12;  // rad
    static constexpr double stepBudget = 16000.0;

    // The stride h and the speed allow for `methods` methods.
    static int strideFor(double stepSize, double speed, int methods);
    // Points carried at a stride.
    static int pointsAt(int stride);

    // Empty: no cloud.
    void clear() { runs.clear(); }
    // A cloud round `released` for every method, thinned for h and the speed.
    void build(const PendulumState& released, const PendulumParams& p, double stepSize, double speed,
               const Tolerance& tolerance);

    bool empty() const { return runs.empty(); }
    // One output step of every point.
    void step();
    // Later steps use h; thins to the stride h and the speed ask for, if that is wider.
    void setStepSize(double stepSize, double speed);
    void thinFor(double stepSize, double speed);

    // Points each method carries now; 0 without a cloud.
    int points() const { return runs.empty() ? 0 : static_cast<int>(runs.front().size()); }
    // A method's points now (by its index); empty without a cloud.
    std::vector<PendulumState> states(int method) const;

private:
    std::vector<std::vector<MethodRun>> runs;  // per method, indexed like allMethods()
    int stride = 1;
};
