#include "pendulum/RootedTrees.h"

#include <cstddef>

namespace {

double factorial(int n)
{
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

// Every multiset of trees (indices from `from` on, not decreasing, so each multiset comes once)
// whose orders add up to `remaining`, each made the children of a new root.
void addTreesOf(std::vector<RootedTree>& trees, int order, int remaining, int from, std::vector<int>& children,
                int known)
{
    if (remaining == 0) {
        RootedTree t;
        t.order = order;
        t.children = children;
        t.density = order;
        for (std::size_t i = 0; i < children.size();) {
            std::size_t same = i;
            while (same < children.size() && children[same] == children[i])
                ++same;
            const RootedTree& u = trees[static_cast<std::size_t>(children[i])];
            const int times = static_cast<int>(same - i);
            t.symmetry *= factorial(times);
            for (int k = 0; k < times; ++k) {
                t.symmetry *= u.symmetry;
                t.density *= u.density;
            }
            i = same;
        }
        trees.push_back(t);
        return;
    }
    for (int i = from; i < known; ++i) {
        const int o = trees[static_cast<std::size_t>(i)].order;
        if (o > remaining)
            break;  // the trees are ordered by order
        children.push_back(i);
        addTreesOf(trees, order, remaining - o, i, children, known);
        children.pop_back();
    }
}

}  // namespace

const std::vector<RootedTree>& rootedTrees()
{
    static const std::vector<RootedTree> trees = [] {
        std::vector<RootedTree> all{RootedTree{}};
        for (int order = 2; order <= maxTreeOrder; ++order) {
            std::vector<int> children;
            // the trees of lower orders only: those made now must not become their own subtrees
            addTreesOf(all, order, order - 1, 0, children, static_cast<int>(all.size()));
        }
        return all;
    }();
    return trees;
}
