#pragma once
#include "pendulum/Dual.h"
#include "pendulum/MethodScheme.h"
#include "pendulum/PendulumPhysics.h"
#include "pendulum/StepFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

// One step of any method given as data (MethodScheme.h), for any number type T as the step
// functions of StepFunctions.h are: the methods from files are stepped here, and so are the
// built-ins' tableaux in the test that shows them to be the built-in methods.

namespace steps {

// --- explicit Runge-Kutta: each stage from the ones before it, the whole right-hand side f(t, y)
// (friction and drive included) at the stage's time t + c_i h. Written for a stage count known
// when compiled, so that its loops unroll as a hand-written method's would (a step of the classical
// method from a file then costs little more than the built-in's); explicitRungeKutta picks it.
template <int S, class T>
void explicitRungeKuttaOf(const ButcherTableau& tableau, PhaseState<T>& s, const PendulumParams& p, double t,
                          double h, StepWork& work)
{
    PhaseState<T> k[S];
    for (int i = 0; i < S; ++i) {
        PhaseState<T> y = s;
        for (int j = 0; j < i; ++j)
            if (tableau.a[i][j] != 0.0)
                y = offset(y, h * tableau.a[i][j], k[j]);
        k[i] = rates(y, t + tableau.c[i] * h, p, work);
    }
    T angle = s.angle;
    T velocity = s.angularVelocity;
    for (int i = 0; i < S; ++i)
        if (tableau.b[i] != 0.0) {
            angle = angle + (h * tableau.b[i]) * k[i].angle;
            velocity = velocity + (h * tableau.b[i]) * k[i].angularVelocity;
        }
    s = {angle, velocity};
}

template <int S, class T>
void explicitRungeKuttaFrom(const ButcherTableau& tableau, PhaseState<T>& s, const PendulumParams& p, double t,
                            double h, StepWork& work)
{
    if (tableau.stages == S)
        explicitRungeKuttaOf<S>(tableau, s, p, t, h, work);
    else if constexpr (S < maxStages)
        explicitRungeKuttaFrom<S + 1>(tableau, s, p, t, h, work);
}

template <class T>
void explicitRungeKutta(const ButcherTableau& tableau, PhaseState<T>& s, const PendulumParams& p, double t, double h,
                        StepWork& work)
{
    explicitRungeKuttaFrom<1>(tableau, s, p, t, h, work);
}

// --- splitting: kick i, drift i for i = 1..s, friction's exact flow half a step on either side.
template <class T>
void splitting(const SplittingScheme& scheme, PhaseState<T>& s, const PendulumParams& p, double t, double h,
               StepWork& work)
{
    frictionHalfStep(s, p, h);
    double drifted = 0.0;  // the drifts so far, in steps: the next kick's time is t + drifted h
    for (int i = 0; i < scheme.stages; ++i) {
        if (scheme.kick[i] != 0.0)
            s.angularVelocity = s.angularVelocity + scheme.kick[i] * h * force(s.angle, t + drifted * h, p, work);
        if (scheme.drift[i] != 0.0)
            s.angle = s.angle + scheme.drift[i] * h * s.angularVelocity;
        drifted += scheme.drift[i];
    }
    frictionHalfStep(s, p, h);
}

// --- implicit Runge-Kutta. With stage angles Theta_i, stage velocities W_i and stage forces
// F_i = (g / L) sin(Theta_i) + A cos(Omega (t + c_i h)) (gravity and drive; friction b apart),
// the stage equations k_i = f(t + c_i h, Y_i) read
//
//     W     = omega 1 + h A (F - b W)          so  W = U omega + V F,   U = M^-1 1,  V = h M^-1 A
//     Theta = theta 1 + h A W                  with M = I + h b A,
//
// and the velocities drop out: Theta = q + P F(Theta), q = theta 1 + h omega A U, P = h A V. These
// s equations in the s angles are solved by Newton's method,
//
//     Theta <- Theta - J^-1 G(Theta),   G = Theta - q - P F(Theta),   J = I - P diag(F'(Theta)),
//
// from Theta = q until every residual is at round-off, as the implicit midpoint rule's one
// equation is (StepFunctions.h); then
//
//     theta1 = theta + h sum_i b_i W_i,   omega1 = omega + h sum_i b_i (F_i - b W_i).
//
// U, V, P and A U depend on h and b only: they are worked out once for a run's step.
struct ImplicitStages {
    int stages = 0;
    double step = 0.0;     // h
    double damping = 0.0;  // b, 0 where the friction is split off around the step
    bool solvable = false;  // M is invertible
    double u[maxStages] = {};
    double au[maxStages] = {};  // A U
    double v[maxStages][maxStages] = {};
    double pm[maxStages][maxStages] = {};  // P
};

ImplicitStages implicitStages(const ButcherTableau& tableau, double h, double damping);

// The linear system J x = r of a Newton iteration, J factorised once with partial pivoting.
class StageMatrix {
public:
    // False when J is singular (to round-off).
    bool factorise(int size);
    double entry[maxStages][maxStages] = {};

    template <class T>
    void solve(T* r) const
    {
        for (int i = 0; i < n; ++i) {
            std::swap(r[i], r[pivot[i]]);
            for (int j = i + 1; j < n; ++j)
                if (entry[j][i] != 0.0)
                    r[j] = r[j] - entry[j][i] * r[i];
        }
        for (int i = n - 1; i >= 0; --i) {
            for (int j = i + 1; j < n; ++j)
                if (entry[i][j] != 0.0)
                    r[i] = r[i] - entry[i][j] * r[j];
            r[i] = r[i] / entry[i][i];
        }
    }

private:
    int n = 0;
    int pivot[maxStages] = {};
};

constexpr int maxStageIterations = 25;

enum class StageSolve { converged, singular, notConverged };

// One implicit step; on anything but `converged` the state is left as it was and work.newtonResidual
// holds the largest residual where the iterations stopped.
template <class T>
StageSolve implicitRungeKutta(const ButcherTableau& tableau, const ImplicitStages& system, PhaseState<T>& s,
                              const PendulumParams& p, double t, double h, StepWork& work)
{
    using std::sin;
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const int n = tableau.stages;
    const double gOverL = p.gravity / p.length;
    if (!system.solvable)
        return StageSolve::singular;

    double drive[maxStages] = {};
    if (p.driveAmplitude != 0.0)
        for (int i = 0; i < n; ++i)
            drive[i] = p.driveAmplitude * std::cos(p.driveFrequency * (t + tableau.c[i] * h));
    T q[maxStages];
    T theta[maxStages];
    T f[maxStages];
    T residual[maxStages];
    double slope[maxStages];  // F'(Theta_i), evaluated with the force at the same angle
    for (int i = 0; i < n; ++i)
        theta[i] = q[i] = s.angle + (h * system.au[i]) * s.angularVelocity;
    const auto evaluate = [&] {
        for (int i = 0; i < n; ++i) {
            ++work.forceEvaluations;
            f[i] = gOverL * sin(theta[i]) + drive[i];
            slope[i] = gOverL * std::cos(valueOf(theta[i]));
        }
        for (int i = 0; i < n; ++i) {
            T sum = theta[i] - q[i];
            for (int j = 0; j < n; ++j)
                if (system.pm[i][j] != 0.0)
                    sum = sum - system.pm[i][j] * f[j];
            residual[i] = sum;
        }
    };
    // Every residual within the rounding of its own terms, the angles' own rounding carried through
    // the forces' slopes included: another iteration cannot do better.
    const auto largestResidualOverRoundOff = [&] {
        double largest = 0.0;
        for (int i = 0; i < n; ++i) {
            double terms = std::fabs(valueOf(theta[i])) + std::fabs(valueOf(q[i]));
            for (int j = 0; j < n; ++j)
                terms += std::fabs(system.pm[i][j]) *
                         (std::fabs(valueOf(f[j])) + std::fabs(slope[j] * valueOf(theta[j])));
            const double r = std::fabs(valueOf(residual[i]));
            largest = std::max(largest, r / (4.0 * eps * terms + std::numeric_limits<double>::min()));
            if (!std::isfinite(r))
                return std::numeric_limits<double>::infinity();
        }
        return largest;
    };
    const auto largestResidual = [&] {
        double largest = 0.0;
        for (int i = 0; i < n; ++i)
            largest = std::max(largest, std::fabs(valueOf(residual[i])));
        return largest;
    };
    const auto factorised = [&](StageMatrix& jacobian) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                jacobian.entry[i][j] = (i == j ? 1.0 : 0.0) - system.pm[i][j] * slope[j];
        return jacobian.factorise(n);
    };

    evaluate();
    double overRoundOff = largestResidualOverRoundOff();
    StageMatrix jacobian;
    for (int iteration = 0; iteration < maxStageIterations && overRoundOff > 1.0; ++iteration) {
        if (!std::isfinite(overRoundOff) || !factorised(jacobian)) {
            work.newtonResidual = largestResidual();
            return StageSolve::notConverged;
        }
        jacobian.solve(residual);
        for (int i = 0; i < n; ++i)
            theta[i] = theta[i] - residual[i];
        ++work.newtonIterations;
        evaluate();
        overRoundOff = largestResidualOverRoundOff();
    }
    work.newtonResidual = largestResidual();
    // Newton's iterates may settle a few roundings above the bound; further off, they have not
    // converged.
    if (!(overRoundOff <= 64.0))
        return StageSolve::notConverged;
    if constexpr (std::is_same_v<T, Dual>) {
        // The values are converged; their derivative parts follow from one more correction of the
        // derivatives alone (the implicit function theorem: dTheta = -J^-1 dG).
        if (!factorised(jacobian))
            return StageSolve::notConverged;
        jacobian.solve(residual);
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 2; ++k)
                theta[i].d[k] -= residual[i].d[k];
            f[i] = gOverL * sin(theta[i]) + drive[i];
        }
    }

    T angleChange = T();
    T velocityChange = T();
    for (int i = 0; i < n; ++i) {
        T w = system.u[i] * s.angularVelocity;
        for (int j = 0; j < n; ++j)
            if (system.v[i][j] != 0.0)
                w = w + system.v[i][j] * f[j];
        if (tableau.b[i] != 0.0) {
            angleChange = angleChange + tableau.b[i] * w;
            velocityChange = velocityChange + tableau.b[i] * (f[i] - system.damping * w);
        }
    }
    s.angle = s.angle + h * angleChange;
    s.angularVelocity = s.angularVelocity + h * velocityChange;
    return StageSolve::converged;
}

}  // namespace steps
