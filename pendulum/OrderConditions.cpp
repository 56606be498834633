/*
 * Checks a Butcher tableau against the rooted-tree order conditions and measures its leading local
 * error. elementaryWeights builds each tree's stage products g from its children's, then sums them
 * with b into Phi, alongside the same sums over absolute coefficients. rungeKuttaOrder compares
 * each Phi with 1/gamma, one order at a time, with a tolerance scaled by that size.
 * principalErrorNorm reuses the weights for the trees one order above p. Both recompute every
 * weight on each call.
 */
#include "pendulum/OrderConditions.h"

#include "pendulum/RootedTrees.h"

#include <cmath>

namespace {

// Phi(t) for every tree, and the same sums taken over |a_ij| and |b_i|: the size of the terms,
// against which a residual is round-off or not.
struct Weights {
    std::vector<double> phi;
    std::vector<double> size;
};

Weights elementaryWeights(const ButcherTableau& t)
{
    const std::vector<RootedTree>& trees = rootedTrees();
    const int s = t.stages;
    // Every stage starts at 1, the value of a tree with no children, and each child multiplies in
    // its own factor. A child's row is read as finished, so every child must come earlier in the
    // tree list than its parent. For a childless tree g stays all ones, so Phi is the sum of b_i.
    std::vector<std::vector<double>> g(trees.size(), std::vector<double>(static_cast<size_t>(s), 1.0));
    std::vector<std::vector<double>> gAbs = g;
    Weights w;
    for (size_t k = 0; k < trees.size(); ++k) {
        for (int child : trees[k].children)
            for (int i = 0; i < s; ++i) {
                double sum = 0.0;
                double sumAbs = 0.0;
                for (int j = 0; j < s; ++j) {
                    sum += t.a[i][j] * g[static_cast<size_t>(child)][static_cast<size_t>(j)];
                    sumAbs += std::fabs(t.a[i][j]) * gAbs[static_cast<size_t>(child)][static_cast<size_t>(j)];
                }
                g[k][static_cast<size_t>(i)] *= sum;
                gAbs[k][static_cast<size_t>(i)] *= sumAbs;
            }
        double phi = 0.0;
        double size = 0.0;
        for (int i = 0; i < s; ++i) {
            phi += t.b[i] * g[k][static_cast<size_t>(i)];
            size += std::fabs(t.b[i]) * gAbs[k][static_cast<size_t>(i)];
        }
        w.phi.push_back(phi);
        w.size.push_back(size);
    }
    return w;
}

}  // namespace

OrderReport rungeKuttaOrder(const ButcherTableau& t)
{
    const std::vector<RootedTree>& trees = rootedTrees();
    const Weights w = elementaryWeights(t);
    OrderReport report;
    bool allSoFar = true;
    for (int order = 1; order <= maxCheckedOrder; ++order) {
        OrderResidual r;
        r.order = order;
        r.satisfied = true;
        for (size_t k = 0; k < trees.size(); ++k) {
            if (trees[k].order != order)
                continue;
            ++r.conditions;
            const double exact = 1.0 / trees[k].density;
            const double residual = std::fabs(w.phi[k] - exact);
            r.largest = std::max(r.largest, residual);
            // a coefficient typed as a decimal or an expression carries its rounding into every
            // product: a few thousand roundings of the terms' size are still a condition met
            if (!(residual <= 1e-12 * std::max(w.size[k], exact)))
                r.satisfied = false;
        }
        // An order counts only if every lower order was met as well: if order 3 fails and order 4
        // passes, report.order stays 2.
        allSoFar = allSoFar && r.satisfied;
        if (allSoFar)
            report.order = order;
        report.orders.push_back(r);
    }
    return report;
}

double principalErrorNorm(const ButcherTableau& t, int p)
{
    const std::vector<RootedTree>& trees = rootedTrees();
    const Weights w = elementaryWeights(t);
    double sum = 0.0;
    for (size_t k = 0; k < trees.size(); ++k)
        if (trees[k].order == p + 1) {
            // Dividing by sigma gives the tree's coefficient in the local error; the squares are
            // summed and the root taken below.
            const double tau = (w.phi[k] - 1.0 / trees[k].density) / trees[k].symmetry;
            sum += tau * tau;
        }
    return std::sqrt(sum);
}
