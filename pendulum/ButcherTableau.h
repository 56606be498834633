#pragma once
// A Runge-Kutta method is its Butcher tableau (A, b, c): with s stages, one step of h from
// (t, y) of y' = f(t, y) is
//
//     k_i = f(t + c_i h, y + h sum_j a_ij k_j),   i = 1..s
//     y1  = y + h sum_i b_i k_i.
//
// Explicit when A is strictly lower triangular (each stage uses the ones before it only);
// otherwise implicit, the stages solving a system of equations. Consistent when sum_i b_i = 1; c is
// normally the row sums of A, the times at which the stages see the drive.

constexpr int maxStages = 16;

struct ButcherTableau {
    int stages = 0;                          // s, 1 to maxStages
    double a[maxStages][maxStages] = {};     // a[i][j] for i, j < s; zero beyond
    double b[maxStages] = {};                // weights
    double c[maxStages] = {};                // nodes, in steps from the step's start
};

// A strictly lower triangular.
bool isExplicit(const ButcherTableau& t);

// The largest |b_i a_ij + b_j a_ji - b_i b_j|: 0 (to round-off) for a symplectic method, whose
// step keeps the area of phase space (Cooper's condition).
double symplecticDefect(const ButcherTableau& t);
