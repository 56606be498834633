#pragma once
#include <vector>

// The rooted trees of Butcher's theory, up to order 7: each stands for one elementary differential
// in the Taylor series of the exact solution and of a Runge-Kutta step. A tree is its root's
// subtrees, t = [t_1, ..., t_m] (the single node has none), and
//
//     order |t|    = 1 + |t_1| + ... + |t_m|
//     density      gamma(t) = |t| gamma(t_1) ... gamma(t_m)
//     symmetry     sigma(t) = prod over the distinct subtrees u of  m_u! sigma(u)^(m_u),
//                  m_u the number of times u stands among t_1, ..., t_m
//
// The exact solution's weight of t is 1 / gamma(t); a step's is Phi(t) (OrderConditions.h).
// There are 1, 1, 2, 4, 9, 20 and 48 trees of orders 1 to 7.

constexpr int maxTreeOrder = 7;

struct RootedTree {
    int order = 1;
    std::vector<int> children;  // indices of the root's subtrees in rootedTrees(), ascending
    double density = 1.0;       // gamma(t)
    double symmetry = 1.0;      // sigma(t)
};

// Every tree up to maxTreeOrder, each once, by order; a subtree's index is below its parent's.
const std::vector<RootedTree>& rootedTrees();
