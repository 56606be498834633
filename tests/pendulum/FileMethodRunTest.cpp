#include "pendulum/MethodFile.h"
#include "pendulum/MethodRun.h"

#include <boost/numeric/odeint.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The shipped methods from files run as the books define them: against Boost.Odeint's generic
// explicit Runge-Kutta stepper given the same tableau, and against plain implementations written
// here from the papers, with friction and the drive on. Their runs keep phase-space area where
// they are symplectic, count their work, and stop with a reason where they cannot go on.

namespace {

namespace odeint = boost::numeric::odeint;
using Vector = std::array<double, 2>;  // (theta, omega)

// The chaotic regime's friction and drive at this pendulum's scale, and a free swing's start.
const PendulumParams forced{9.81, 6.0, 0.64, 2.45, 0.85};
const PendulumState start{3.0 * M_PI / 4.0, 0.0};
constexpr double h = 0.02;
constexpr int steps = 1000;

Method loaded(const std::string& file)
{
    std::vector<std::string> warnings;
    Method m;
    const std::string problem = loadMethodFile("methods/" + file, warnings, &m);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(warnings.empty());
    return m;
}

// f(t, y) with friction and the drive
Vector rates(const Vector& y, double t, const PendulumParams& p)
{
    return {y[1], (p.gravity / p.length) * std::sin(y[0]) - p.damping * y[1] +
                      p.driveAmplitude * std::cos(p.driveFrequency * t)};
}

// After `steps` steps of the file's method and of the reference from the same start.
void expectSameRun(Method method, const std::function<Vector(const Vector&, double t)>& reference)
{
    MethodRun run(method, forced, start, h);
    Vector y{start.angle, start.angularVelocity};
    for (int i = 0; i < steps; ++i) {
        y = reference(y, i * h);
        run.step();
    }
    ASSERT_FALSE(run.stopped()) << run.stopMessage();
    // the same arithmetic in another order, carried 20 s through a chaotic regime that amplifies a
    // rounding by some 10^3 over it
    EXPECT_NEAR(run.state().angle, y[0], 1e-9);
    EXPECT_NEAR(run.state().angularVelocity, y[1], 1e-9);
}

template <size_t Stages>
using GenericRungeKutta = odeint::explicit_generic_rk<Stages, Stages, Vector, double>;

template <class Stepper>
Vector odeintStep(Stepper& stepper, const Vector& y, double t)
{
    Vector out = y;
    stepper.do_step([](const Vector& x, Vector& dxdt, double time) { dxdt = rates(x, time, forced); }, out, t, h);
    return out;
}

TEST(FileMethodRun, ExplicitTableauxAreOdeintsGenericStepper)
{
    {
        SCOPED_TRACE("heun");
        const boost::array<double, 1> a1{{1.0}};
        GenericRungeKutta<2> heun(boost::fusion::make_vector(a1), {{0.5, 0.5}}, {{0.0, 1.0}});
        expectSameRun(loaded("heun.toml"), [&](const Vector& y, double t) { return odeintStep(heun, y, t); });
    }
    {
        SCOPED_TRACE("ralston3");
        const boost::array<double, 1> a1{{0.5}};
        const boost::array<double, 2> a2{{0.0, 0.75}};
        GenericRungeKutta<3> ralston(boost::fusion::make_vector(a1, a2), {{2.0 / 9, 1.0 / 3, 4.0 / 9}},
                                     {{0.0, 0.5, 0.75}});
        expectSameRun(loaded("ralston3.toml"), [&](const Vector& y, double t) { return odeintStep(ralston, y, t); });
    }
    {
        SCOPED_TRACE("kutta38");
        const boost::array<double, 1> a1{{1.0 / 3}};
        const boost::array<double, 2> a2{{-1.0 / 3, 1.0}};
        const boost::array<double, 3> a3{{1.0, -1.0, 1.0}};
        GenericRungeKutta<4> kutta(boost::fusion::make_vector(a1, a2, a3), {{0.125, 0.375, 0.375, 0.125}},
                                   {{0.0, 1.0 / 3, 2.0 / 3, 1.0}});
        expectSameRun(loaded("kutta38.toml"), [&](const Vector& y, double t) { return odeintStep(kutta, y, t); });
    }
}

// An implicit Runge-Kutta step as the definition reads: the 2s stage slopes k_i = f(t + c_i h,
// y + h sum_j a_ij k_j) iterated to their fixed point (a contraction at this step), then
// y + h sum_i b_i k_i. No reduction to the angles, no Newton: another road to the same step.
Vector fixedPointStep(const std::vector<std::vector<double>>& a, const std::vector<double>& b,
                      const std::vector<double>& c, const Vector& y, double t)
{
    const size_t s = b.size();
    std::vector<Vector> k(s, rates(y, t, forced));
    for (int iteration = 0; iteration < 200; ++iteration) {
        double change = 0.0;
        std::vector<Vector> next(s);
        for (size_t i = 0; i < s; ++i) {
            Vector stage = y;
            for (size_t j = 0; j < s; ++j)
                for (int d = 0; d < 2; ++d)
                    stage[d] += h * a[i][j] * k[j][d];
            next[i] = rates(stage, t + c[i] * h, forced);
            for (int d = 0; d < 2; ++d)
                change = std::max(change, std::fabs(next[i][d] - k[i][d]));
        }
        k = next;
        if (change == 0.0)
            break;
    }
    Vector out = y;
    for (size_t i = 0; i < s; ++i)
        for (int d = 0; d < 2; ++d)
            out[d] += h * b[i] * k[i][d];
    return out;
}

TEST(FileMethodRun, ImplicitTableauxAreTheirFixedPoints)
{
    const double r = std::sqrt(3.0) / 6.0;
    {
        SCOPED_TRACE("gauss-legendre2");
        const std::vector<std::vector<double>> a{{0.25, 0.25 - r}, {0.25 + r, 0.25}};
        expectSameRun(loaded("gauss-legendre2.toml"), [&](const Vector& y, double t) {
            return fixedPointStep(a, {0.5, 0.5}, {0.5 - r, 0.5 + r}, y, t);
        });
    }
    {
        SCOPED_TRACE("radau2a");
        const std::vector<std::vector<double>> a{{5.0 / 12, -1.0 / 12}, {0.75, 0.25}};
        expectSameRun(loaded("radau2a.toml"), [&](const Vector& y, double t) {
            return fixedPointStep(a, {0.75, 0.25}, {1.0 / 3, 1.0}, y, t);
        });
    }
}

// A position-form splitting step as the papers write it: drift, kick, drift, ..., the drive taken
// at the time the drifts have reached, friction's exact flow half a step on either side.
Vector positionFormStep(const std::vector<double>& drifts, const std::vector<double>& kicks, const Vector& y, double t)
{
    double theta = y[0];
    double omega = y[1] * std::exp(-0.5 * forced.damping * h);
    double time = t;
    for (size_t i = 0; i < drifts.size(); ++i) {
        theta += drifts[i] * h * omega;
        time += drifts[i] * h;
        if (i < kicks.size())
            omega += kicks[i] * h *
                     ((forced.gravity / forced.length) * std::sin(theta) +
                      forced.driveAmplitude * std::cos(forced.driveFrequency * time));
    }
    return {theta, omega * std::exp(-0.5 * forced.damping * h)};
}

TEST(FileMethodRun, SplittingMethodsAreThePapersSteps)
{
    {
        SCOPED_TRACE("forest-ruth");  // Forest and Ruth (1990), theta = 1 / (2 - 2^(1/3))
        const double th = 1.0 / (2.0 - std::cbrt(2.0));
        expectSameRun(loaded("forest-ruth.toml"), [&](const Vector& y, double t) {
            return positionFormStep({th / 2, (1 - th) / 2, (1 - th) / 2, th / 2}, {th, 1 - 2 * th, th}, y, t);
        });
    }
    {
        SCOPED_TRACE("pefrl");  // Omelyan, Mryglod and Folk (2002)
        const double xi = 0.1786178958448091;
        const double lambda = -0.2123418310626054;
        const double chi = -0.06626458266981849;
        expectSameRun(loaded("pefrl.toml"), [&](const Vector& y, double t) {
            return positionFormStep({xi, chi, 1 - 2 * (chi + xi), chi, xi},
                                    {(1 - 2 * lambda) / 2, lambda, lambda, (1 - 2 * lambda) / 2}, y, t);
        });
    }
}

// The symplectic methods from files keep phase-space area, as the symplectic built-ins do.
TEST(FileMethodRun, SymplecticFileMethodsKeepTheArea)
{
    struct Case {
        const char* file;
        bool symplectic;
    } cases[] = {
        {"gauss-legendre2.toml", true}, {"forest-ruth.toml", true}, {"pefrl.toml", true},
        {"radau2a.toml", false},        {"heun.toml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Method m = loaded(c.file);
        EXPECT_EQ(methodInfo(m).symplectic, c.symplectic);
        MethodRun run(m, PendulumParams{}, start, h);
        run.trackArea(true);
        for (int i = 0; i < 10000; ++i)
            run.step();
        // 10 000 steps, each determinant 1 to a few roundings
        if (c.symplectic) {
            EXPECT_NEAR(run.areaFactor(), 1.0, 1e-9);
        } else {
            EXPECT_GT(std::fabs(run.areaFactor() - 1.0), 1e-6);
        }
    }
}

// What a step of a method from a file costs: an explicit tableau one evaluation per stage, a
// splitting method one per kick that is not zero, an implicit tableau one per stage to start its
// Newton iterations and one per stage for each iteration.
TEST(FileMethodRun, WorkIsCountedAsTheStepsTakeIt)
{
    struct Case {
        const char* file;
        int perStep;  // 0: implicit
    } cases[] = {{"kutta38.toml", 4}, {"forest-ruth.toml", 3}, {"pefrl.toml", 4}, {"gauss-legendre2.toml", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Method m = loaded(c.file);
        EXPECT_EQ(methodInfo(m).forceEvaluations, c.perStep);
        MethodRun run(m, PendulumParams{}, start, h);
        for (int i = 0; i < 50; ++i)
            run.step();
        if (c.perStep > 0) {
            EXPECT_EQ(run.forceEvaluations(), 50 * c.perStep);
            EXPECT_EQ(run.newtonIterations(), 0);
        } else {
            EXPECT_EQ(run.forceEvaluations(), 2 * (50 + run.newtonIterations()));
            EXPECT_GE(run.newtonIterations(), 50);      // at least one iteration a step
            EXPECT_LE(run.newtonIterations(), 50 * 4);  // and quadratic convergence from a close start
        }
    }
}

// A run that cannot go on stops with the reason, keeps its last good state and does nothing more,
// until it is restarted.
TEST(FileMethodRun, ARunThatCannotGoOnStopsWithItsReason)
{
    // forward Euler on friction b = 100 at h = 0.05 multiplies omega by 1 - b h = -4 a step
    MethodRun blowing(Method::ExplicitEuler, PendulumParams{9.81, 6.0, 100.0, 0.0, 0.0}, start, 0.05);
    for (int i = 0; i < 100; ++i)
        blowing.step();
    ASSERT_TRUE(blowing.stopped());
    EXPECT_EQ(blowing.stopMessage(), "blew up at t = 0.7 s");
    EXPECT_NE(blowing.stopCause().find("|omega| passed"), std::string::npos) << blowing.stopCause();
    EXPECT_TRUE(std::isfinite(blowing.state().angularVelocity));
    EXPECT_EQ(blowing.stepsTaken(), 13);
    EXPECT_NEAR(blowing.time(), 0.65, 1e-12);

    // an implicit stage whose matrix M = I + h b A is singular at this step and friction
    MethodDefinition singular;
    singular.name = "singular";
    singular.title = "Singular";
    singular.scheme = rungeKuttaScheme({1, {{-1.0}}, {1.0}, {-1.0}});
    Method m;
    ASSERT_EQ(addMethod(singular, &m), "");
    MethodRun stuck(m, PendulumParams{9.81, 6.0, 1.0, 0.0, 0.0}, start, 1.0);
    stuck.step();
    ASSERT_TRUE(stuck.stopped());
    EXPECT_EQ(stuck.stopMessage(), "stopped at t = 0 s");
    EXPECT_EQ(stuck.stopCause(), "the stage equations have no unique solution at this step");
    EXPECT_EQ(stuck.state().angle, start.angle);
    stuck.step();
    EXPECT_EQ(stuck.stepsTaken(), 0);
    stuck.restart();
    EXPECT_FALSE(stuck.stopped());

    // a stage reaching ten steps ahead: Newton's iterations wander and never settle
    MethodDefinition far = singular;
    far.name = "far";
    far.scheme = rungeKuttaScheme({1, {{10.0}}, {1.0}, {10.0}});
    ASSERT_EQ(addMethod(far, &m), "");
    MethodRun wandering(m, PendulumParams{}, {1.0, 1.0}, 1.0);
    wandering.step();
    ASSERT_TRUE(wandering.stopped());
    EXPECT_EQ(wandering.stopCause(), "Newton's method did not converge on the stage equations");
    EXPECT_GT(wandering.newtonResidual(), 1.0);
}

}  // namespace
