#pragma once
#include "pendulum/ButcherTableau.h"

#include <vector>

// A Runge-Kutta method has order p when its step's Taylor series agrees with the exact solution's
// to h^p: for every rooted tree t of order up to p (RootedTrees.h),
//
//     Phi(t) = 1 / gamma(t),   Phi(t) = sum_i b_i g_i(t),   g_i(.) = 1,
//     g_i([t_1, ..., t_m]) = prod_k (sum_j a_ij g_j(t_k)),
//
// (Butcher; Hairer, Norsett and Wanner, II.2). These conditions assume c = A 1, the row sums. The
// principal error coefficients of a method of order p are those of the trees of order p + 1,
//
//     tau(t) = (Phi(t) - 1 / gamma(t)) / sigma(t),
//
// and the norm ||tau||_2 over them measures the leading term of its local error.

constexpr int maxCheckedOrder = 6;

// The conditions of one order and how well a method meets them.
struct OrderResidual {
    int order = 0;
    int conditions = 0;     // trees, or for a splitting method the words of that degree
    double largest = 0.0;   // the largest |residual| among them
    bool satisfied = false;  // every residual within round-off of the method's own arithmetic
};

struct OrderReport {
    std::vector<OrderResidual> orders;  // orders 1 to maxCheckedOrder
    int order = 0;  // the highest p with every order up to p satisfied; maxCheckedOrder at most
};

OrderReport rungeKuttaOrder(const ButcherTableau& t);

// ||tau||_2 over the trees of order p + 1, p = 1 to maxCheckedOrder.
double principalErrorNorm(const ButcherTableau& t, int p);
