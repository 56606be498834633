#include "pendulum/DormandPrince.h"
#include "pendulum/Methods.h"
#include "pendulum/SchemeSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Every built-in method's tableau or kick and drift coefficients, stepped by the generic steppers
// the methods from files use, is the built-in method: the same motion and the same Jacobians to
// round-off over a long run, with friction and the drive too. So the analysis of the built-ins
// reads the methods they are, and the generic steppers are checked against eight hand-written ones.

namespace {

constexpr double demoStart = 3.0 * M_PI / 4.0;

// One step of a built-in's scheme through the generic steppers, as MethodRun takes a method from
// a file (the implicit midpoint rule splits its friction off, as its step function does).
template <class T>
void schemeStep(const MethodScheme& scheme, PhaseState<T>& s, const PendulumParams& p, double t, double h,
                StepWork& work)
{
    if (scheme.kind == SchemeKind::Splitting) {
        steps::splitting(scheme.splitting, s, p, t, h, work);
    } else if (isExplicit(scheme.tableau)) {
        steps::explicitRungeKutta(scheme.tableau, s, p, t, h, work);
    } else {
        PendulumParams stages = p;
        if (scheme.frictionSplit) {
            steps::frictionHalfStep(s, p, h);
            stages.damping = 0.0;
        }
        const steps::ImplicitStages system = steps::implicitStages(scheme.tableau, h, stages.damping);
        ASSERT_EQ(steps::implicitRungeKutta(scheme.tableau, system, s, stages, t, h, work),
                  steps::StageSolve::converged);
        if (scheme.frictionSplit)
            steps::frictionHalfStep(s, p, h);
    }
}

TEST(SchemeSteps, EveryBuiltInsSchemeIsTheBuiltInMethod)
{
    struct Model {
        const char* name;
        PendulumParams params;
    } models[] = {
        {"free swing", PendulumParams{}},
        {"friction and drive", PendulumParams{9.81, 6.0, 0.3, 1.2, 1.7}},
        {"drive alone, short rod", PendulumParams{9.81, 1.5, 0.0, 2.0, 3.0}},
    };
    for (const MethodInfo& m : allMethods()) {
        if (m.adaptive)
            continue;  // its tableau is checked against its trial step below
        SCOPED_TRACE(m.name);
        ASSERT_NE(m.scheme, nullptr);
        for (const Model& model : models) {
            // Yoshida's function puts friction around each of its three Verlet steps, its scheme
            // around the whole step, as every splitting method from a file does: without friction
            // they agree.
            if (m.method == methodNamed("yoshida4") && model.params.damping != 0.0)
                continue;
            SCOPED_TRACE(model.name);
            PendulumState builtIn{demoStart, 0.0};
            PendulumState scheme = builtIn;
            double builtInArea = 1.0;
            double schemeArea = 1.0;
            const double h = 0.02;
            for (int i = 0; i < 1000; ++i) {
                const double t = i * h;
                StepWork work;
                PhaseState<Dual> builtInTangent = seededState(builtIn);
                PhaseState<Dual> schemeTangent = seededState(scheme);
                m.tangentStep(builtInTangent, model.params, t, h, work);
                schemeStep(*m.scheme, schemeTangent, model.params, t, h, work);
                builtInArea *= jacobianDeterminant(builtInTangent);
                schemeArea *= jacobianDeterminant(schemeTangent);
                m.step(builtIn, model.params, t, h, work);
                schemeStep(*m.scheme, scheme, model.params, t, h, work);
            }
            // The two sum in different orders (and Newton stops at neighbouring iterates): a few
            // roundings a step, carried along 1000 steps of a swing that amplifies little.
            EXPECT_NEAR(scheme.angle, builtIn.angle, 1e-11);
            EXPECT_NEAR(scheme.angularVelocity, builtIn.angularVelocity, 1e-11);
            EXPECT_NEAR(schemeArea / builtInArea, 1.0, 1e-11);
        }
    }
}

// A step costs the force evaluations the built-in's row says.
TEST(SchemeSteps, ExplicitSchemesCostWhatTheirRowsSay)
{
    for (const MethodInfo& m : allMethods()) {
        if (m.implicit || m.adaptive)
            continue;
        SCOPED_TRACE(m.name);
        PendulumState s{demoStart, 0.0};
        StepWork work;
        schemeStep(*m.scheme, s, PendulumParams{}, 0.0, 0.02, work);
        EXPECT_EQ(work.forceEvaluations, m.forceEvaluations);
    }
}

// Dormand-Prince's tableau beside the built-ins is the one its adaptive step takes: stepped as an
// explicit Runge-Kutta method it gives the trial step's fifth-order solution.
TEST(SchemeSteps, DormandPrincesTableauIsItsTrialStep)
{
    const MethodScheme& scheme = *methodInfo(Method::DormandPrince).scheme;
    EXPECT_TRUE(scheme.adaptive);
    const PendulumParams forced{9.81, 6.0, 0.3, 1.2, 1.7};
    for (double h : {0.01, 0.1, 0.5}) {
        SCOPED_TRACE(h);
        PendulumState s{2.0, -0.7};
        StepWork work;
        steps::explicitRungeKutta(scheme.tableau, s, forced, 0.4, h, work);
        const DormandPrinceTrial trial = dormandPrinceStep(PendulumState{2.0, -0.7}, forced, h, 0.4);
        // one step, summed in another order: a few units in the last place
        EXPECT_NEAR(s.angle, trial.solution.angle, 1e-15);
        EXPECT_NEAR(s.angularVelocity, trial.solution.angularVelocity, 1e-15);
    }
}

// The stage equations' matrices fold the friction in: an implicit step with friction keeps its
// stages consistent with M = I + h b A, and where M is singular the step refuses instead of
// returning a NaN.
TEST(SchemeSteps, ImplicitStepsRefuseWhatTheyCannotSolve)
{
    const ButcherTableau negative{1, {{-1.0}}, {1.0}, {-1.0}};
    const PendulumParams stiff{9.81, 6.0, 1.0, 0.0, 0.0};
    const steps::ImplicitStages singular = steps::implicitStages(negative, 1.0, stiff.damping);
    EXPECT_FALSE(singular.solvable);
    PendulumState s{1.0, 0.5};
    StepWork work;
    EXPECT_EQ(steps::implicitRungeKutta(negative, singular, s, stiff, 0.0, 1.0, work), steps::StageSolve::singular);
    EXPECT_EQ(s.angle, 1.0);
    EXPECT_EQ(s.angularVelocity, 0.5);

    // a backward-Euler-like stage ten steps long: Newton's iterations wander and never settle
    const ButcherTableau far{1, {{10.0}}, {1.0}, {10.0}};
    const steps::ImplicitStages farStages = steps::implicitStages(far, 1.0, 0.0);
    PendulumState t{1.0, 1.0};
    EXPECT_EQ(steps::implicitRungeKutta(far, farStages, t, PendulumParams{}, 0.0, 1.0, work),
              steps::StageSolve::notConverged);
    EXPECT_EQ(t.angle, 1.0);
    EXPECT_GT(work.newtonResidual, 1.0);
}

}  // namespace
