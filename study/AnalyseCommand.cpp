/*
 * Runs the analyse subcommand. Each chosen method's scheme is analysed once and described in a
 * readable report. Three summary lines per method are then printed from the stored analyses, and
 * an SVG of the stability regions is written if one was asked for. defineAnalyseCommand binds the
 * options to a shared Words struct, and its callback turns those strings into AnalyseOptions after
 * parsing. The small-swing rate omega0 = sqrt(g/L) turns each method's stable stretch y of the
 * imaginary axis into a step h = y / omega0.
 */
#include "study/AnalyseCommand.h"

#include "output/OutputFile.h"
#include "pendulum/MethodAnalysis.h"
#include "pendulum/MethodLooks.h"
#include "study/Options.h"
#include "study/StabilityPlot.h"
#include "study/TextTable.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// An infinite step prints "inf", the word the footer promises for "every step"; otherwise %.6g, so
// 0.125 gives "0.125".
std::string seconds(double h)
{
    if (std::isinf(h))
        return "inf";
    return format("%.6g", h);
}

// Infinite means the whole axis, a positive value prints a bound with six decimals, and zero or
// less prints "no y but 0".
std::string interval(double y)
{
    if (std::isinf(y))
        return "every y";
    return y > 0.0 ? format("|y| <= %.6f", y) : "no y but 0";
}

void printOrders(std::FILE* out, const MethodAnalysis& a)
{
    // Runge-Kutta conditions are counted over rooted trees; for a splitting they are words in the
    // kick and drift.
    const bool trees = a.kind == SchemeKind::RungeKutta;
    std::fprintf(out, "  order conditions, %s\n",
                 trees ? "one per rooted tree t: Phi(t) = 1 / gamma(t) (they assume c = A 1)"
                       : "the step's logarithm (Baker-Campbell-Hausdorff) is h (kick + drift), every word of "
                         "degree 2 to p in the kick and the drift 0");
    // The fourth column has an empty heading and holds the satisfied text, left-aligned as column
    // index 3.
    TextTable table({trees ? "order" : "degree", trees ? "trees" : "words", "largest residual", ""});
    table.alignLeft(3);
    for (const OrderResidual& r : a.orders.orders)
        table.add({format("%d", r.order), format("%d", r.conditions), format("%.3e", r.largest),
                   r.satisfied ? "satisfied" : "not satisfied"});
    table.print(out, "    ");
}

void printMethod(std::FILE* out, const MethodInfo& info, const MethodAnalysis& a, double omega0)
{
    const bool rungeKutta = a.kind == SchemeKind::RungeKutta;
    std::string kind = rungeKutta ? "Runge-Kutta" : "splitting";
    // Pluralised by count: 1 gives "1 stage", 4 gives "4 stages".
    kind += format(", %d stage%s, %s", a.stages, a.stages == 1 ? "" : "s", a.implicit ? "implicit" : "explicit");
    // Implicit methods report Newton's method instead of a force-evaluation count.
    if (a.implicit)
        kind += " (Newton's method on its stage equations)";
    else
        kind += format(", %d force evaluation%s a step", a.forceEvaluations, a.forceEvaluations == 1 ? "" : "s");
    if (!rungeKutta)
        kind += a.symmetric ? ", symmetric" : ", not symmetric";
    std::fprintf(out, "%s (%s): %s\n", info.name, info.title, kind.c_str());
    if (a.adaptive)
        std::fprintf(out, "  adaptive: it chooses its own steps to its tolerance; below, the tableau of the "
                          "fifth-order solution it keeps\n");
    printOrders(out, a);
    // Inconsistency is reported instead of any order. An order equal to maxCheckedOrder is marked
    // "at least", because no higher order was tested.
    if (!a.consistent)
        std::fprintf(out, "  order 0: not consistent, it does not follow the motion however small the step\n");
    else if (rungeKutta)
        std::fprintf(out, "  order %d%s; principal error coefficients of the trees of order %d: ||tau||_2 = %.4e\n",
                     a.order, a.order == maxCheckedOrder ? " (at least: checked up to 6)" : "", a.order + 1,
                     a.principalErrorNorm);
    else
        std::fprintf(out, "  order %d%s\n", a.order, a.order == maxCheckedOrder ? " (at least: checked up to 6)" : "");
    // A splitting is always reported symplectic, with no defect computed.
    if (rungeKutta)
        std::fprintf(out, "  symplectic: %s (largest |b_i a_ij + b_j a_ji - b_i b_j| = %.3e)\n",
                     a.symplectic ? "yes" : "no", a.symplecticDefect);
    else
        std::fprintf(out, "  symplectic: yes (every kick and drift is the exact flow of a part of the motion)\n");
    if (rungeKutta) {
        std::fprintf(out, "  R(z) = %s\n", formatted(a.stability).c_str());
        // A finite negativeReal of 2.785 prints as "-2.785000 <= x <= 0".
        std::fprintf(out, "  |R(z)| <= 1 on the imaginary axis z = iy for %s, on the negative real axis for %s; "
                          "A-stable: %s\n",
                     interval(a.intervals.imaginary).c_str(),
                     std::isinf(a.intervals.negativeReal) ? "every x <= 0"
                                                          : format("%.6f <= x <= 0", -a.intervals.negativeReal).c_str(),
                     a.intervals.aStable ? "yes" : "no");
    } else {
        std::fprintf(out, "  on the harmonic oscillator, |trace M(y)| <= 2 for %s, y = h omega0\n",
                     interval(a.stableImaginary).c_str());
    }
    // Both kinds use stableImaginary. For y* = 2, g = 9.81 and L = 1, omega0 ≈ 3.132 and hStar ≈
    // 0.6386 s.
    const double hStar = a.stableImaginary / omega0;
    if (std::isinf(hStar))
        std::fprintf(out, "  small swings stay bounded at every step h\n");
    else if (hStar == 0.0)
        std::fprintf(out, "  small swings grow at every step h: no stretch of the imaginary axis is stable\n");
    else
        std::fprintf(out, "  small swings stay bounded for h <= y* / omega0 = %.6g s\n", hStar);
}

}  // namespace

int analyseCommand(const AnalyseOptions& o, const CommandOutput& io)
{
    const double omega0 = std::sqrt(o.model.gravity / o.model.length);
    std::fprintf(io.out,
                 "methods analysed from their tableaux and coefficients; small swings of the pendulum have "
                 "lambda = +-i omega0, omega0 = sqrt(g / L) = %.6g rad/s at g = %g m/s^2, L = %g m\n",
                 omega0, o.model.gravity, o.model.length);
    // Kept in the order of o.methods, so the summary loop and the SVG regions can index analyses
    // by the same i.
    std::vector<MethodAnalysis> analyses;
    for (Method m : o.methods) {
        const MethodInfo& info = methodInfo(m);
        analyses.push_back(analyseMethod(*info.scheme));
        std::fprintf(io.out, "\n");
        printMethod(io.out, info, analyses.back(), omega0);
        // When resultsLost reports true for the output, the command stops with status 1 before
        // analysing further methods.
        if (resultsLost(io.out, true))
            return 1;
    }
    std::fprintf(io.out, "\n");
    // The summary lines come after every report, one block of three per method, in the same order.
    for (size_t i = 0; i < o.methods.size(); ++i) {
        const char* name = methodInfo(o.methods[i]).name;
        const MethodAnalysis& a = analyses[i];
        std::fprintf(io.out, "order %s %d\n", name, a.order);
        std::fprintf(io.out, "symplectic %s %s\n", name, a.symplectic ? "yes" : "no");
        std::fprintf(io.out, "stable-h %s %s\n", name, seconds(a.stableImaginary / omega0).c_str());
    }

    // Without --svg the command ends here with status 0.
    if (o.svg.empty())
        return 0;
    std::vector<RegionMethod> regions;
    // One look per method, indexed like o.methods, giving the plot's colour and pattern.
    const std::vector<MethodLook> looks = looksFor(o.methods);
    for (size_t i = 0; i < o.methods.size(); ++i)
        regions.push_back({methodInfo(o.methods[i]).title, looks[i].colour, analyses[i], looks[i].pattern});
    // An empty string back means the file was written; anything else is the message printed below.
    const std::string problem = writeOutputText(o.svg, stabilityRegionsSvg(regions, o.h, omega0));
    if (problem.empty())
        return 0;
    std::fprintf(io.err, "pendulum-study analyse: %s\n", problem.c_str());
    return 1;
}

SubCommand defineAnalyseCommand(CLI::App& parent)
{
    // Raw option text as typed. h starts as the default step size written as its shortest decimal.
    struct Words {
        std::string method;
        ModelText model;
        std::string h = shortestDecimal(defaultModel().stepSize);
        std::string svg;
    };
    // Shared so that the parser's bound references and the callback both use this storage after
    // the function returns.
    auto words = std::make_shared<Words>();
    CLI::App* analyse = parent.add_subcommand(
        "analyse", "each method's order conditions, symplecticity and stability, and its largest stable step");
    addMethodChoice(analyse, words->method);
    addModel(analyse, words->model, false, false);
    analyse->add_option("--h", words->h, "the step whose h lambda the plot marks, in s")
        ->type_name("SECONDS")
        ->capture_default_str();
    analyse->add_option("--svg", words->svg, "draw the stability regions in the complex plane to FILE (SVG)")
        ->type_name("FILE");
    analyse->footer("Ends with three lines per method: order <method> <p> (the highest order whose conditions hold, "
                    "checked up to 6), symplectic <method> yes|no, stable-h <method> <seconds> (the largest step "
                    "for which small swings stay bounded: inf for every step, 0 for none).");
    // Runs after parsing. It checks the text (methods, model, a positive h up to maxStepSize) and
    // returns an action that holds the options by value.
    return {analyse, [words, analyse]() -> CommandAction {
                AnalyseOptions o;
                o.methods = methods(words->method);
                o.model = model(words->model);
                o.h = positive("--h", words->h, maxStepSize, " s");
                // svg is set only when --svg was given; an empty svg means no plot.
                if (analyse->count("--svg"))
                    o.svg = outputFile("--svg", words->svg, false);
                return [o](const CommandOutput& io) { return analyseCommand(o, io); };
            }};
}
