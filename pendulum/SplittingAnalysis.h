#pragma once
#include "pendulum/OrderConditions.h"
#include "pendulum/SplittingScheme.h"

// What a splitting method's coefficients say of it.
//
// Order. A step is the composition of the exact flows exp(kick_i h B) and exp(drift_i h D) of the
// force's and the velocity's parts of the motion. Its logarithm, by the Baker-Campbell-Hausdorff
// series, is h (D + B) plus words in D and B of higher degree; the method has order p when every
// word of degree 2 to p has coefficient 0 and the kicks and drifts each sum to 1 (degree 1). This
// is computed in the free algebra on D and B cut after degree 6: the conditions hold for any
// separable system, not only for this pendulum's.
//
// Symmetric: the step's adjoint is itself, that is its sequence of kicks and drifts (zeros left
// out, neighbours of one kind merged) reads the same backwards. Symmetric methods have even order.
//
// Stability on the harmonic oscillator theta'' = -omega0^2 theta: in (theta, omega / omega0) a
// drift is [[1, d y], [0, 1]] and a kick [[1, 0], [-k y], 1]], y = h omega0; their product M(y)
// has det 1, and the motion stays bounded while |trace M(y)| <= 2.

OrderReport splittingOrder(const SplittingScheme& s);
bool isSymmetric(const SplittingScheme& s);
// y*: |trace M(y)| <= 2 for 0 <= y <= y*.
double splittingStabilityInterval(const SplittingScheme& s);
