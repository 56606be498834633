// Bytes from the fuzzer read as a method file: either one "fuzz.toml:<line>: ..." message, or a
// method whose every coefficient is finite and whose size is within the bounds, which is then
// analysed and stepped (no crash, no hang; a NaN state is for MethodRun to catch, not a fault).

#include "fuzz/FaultMessage.h"
#include "pendulum/MethodAnalysis.h"
#include "pendulum/MethodFile.h"
#include "pendulum/SchemeSteps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborting makes the fuzzer keep the input that broke the check.
void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "method file fuzzer: %s\n", what);
        std::abort();
    }
}

bool finite(const double* values, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

void step(const MethodScheme& scheme)
{
    // One fixed parameter set and start state, stepped three times by 0.02 from t = 0, 0.02 and
    // 0.04.
    const PendulumParams forced{9.81, 6.0, 0.3, 1.0, 1.5};
    PendulumState s{2.0, 0.5};
    StepWork work;
    for (int i = 0; i < 3; ++i) {
        if (scheme.kind == SchemeKind::Splitting) {
            steps::splitting(scheme.splitting, s, forced, i * 0.02, 0.02, work);
        } else if (isExplicit(scheme.tableau)) {
            steps::explicitRungeKutta(scheme.tableau, s, forced, i * 0.02, 0.02, work);
        } else {
            // The stage system is built from the tableau, the step 0.02 and the damping before
            // each implicit step.
            const steps::ImplicitStages system = steps::implicitStages(scheme.tableau, 0.02, forced.damping);
            // A stage solve that does not converge ends the stepping without a fault.
            if (steps::implicitRungeKutta(scheme.tableau, system, s, forced, i * 0.02, 0.02, work) !=
                steps::StageSolve::converged)
                return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The name fuzz.toml is the prefix that every fault and warning must carry.
    const MethodFileResult r = parseMethodFile(text, "fuzz.toml");
    if (!r.ok()) {
        require(namesFileAndLine(r.error, "fuzz.toml"), "a fault names the file and its line");
        return 0;
    }
    for (const std::string& w : r.warnings)
        require(w.rfind("fuzz.toml:", 0) == 0 && w.find(": warning: ") != std::string::npos, "a warning names its line");
    const MethodDefinition& d = r.definition;
    require(!d.name.empty() && d.name.size() <= maxMethodNameLength, "the name within its bounds");
    require(!d.title.empty() && d.title.size() <= maxMethodTitleLength, "the title within its bounds");
    if (d.scheme.kind == SchemeKind::Splitting) {
        const SplittingScheme& s = d.scheme.splitting;
        require(s.stages >= 1 && s.stages <= maxStages, "1 to 16 stages");
        // Only the first `stages` entries of kick and drift are checked.
        require(finite(s.kick, s.stages) && finite(s.drift, s.stages), "finite coefficients");
    } else {
        const ButcherTableau& t = d.scheme.tableau;
        require(t.stages >= 1 && t.stages <= maxStages, "1 to 16 stages");
        // Each of the first `stages` rows of a is checked over its first `stages` entries.
        for (int i = 0; i < t.stages; ++i)
            require(finite(t.a[i], t.stages), "finite coefficients");
        require(finite(t.b, t.stages) && finite(t.c, t.stages), "finite weights and nodes");
    }
    const MethodAnalysis a = analyseMethod(d.scheme);
    require(a.order >= 0 && a.order <= maxCheckedOrder, "an order from 0 to 6");
    // Written as a negated comparison, so only a negative value fails; NaN or infinity pass.
    require(!(a.stableImaginary < 0.0), "a stable stretch is not negative");
    // Stepping comes last, only for a method that passed every check above.
    step(d.scheme);
    return 0;
}
