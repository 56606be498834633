/*
 * Multiplies step determinants by summing their logarithms and tracking the sign separately, and
 * exponentiates only when a value or a ratio is asked for.
 */
#include "pendulum/AreaFactor.h"

#include <cmath>

void AreaFactor::multiply(double det)
{
    if (det < 0.0)
        signOf = -signOf;
    if (det == 0.0 || !std::isfinite(det)) {
        // The first zero or infinite determinant is kept, but a NaN replaces whatever was stored.
        if (degenerate == 1.0 || std::isnan(det))
            degenerate = det;
        if (det == 0.0)
            signOf = 0;
        return;
    }
    const double term = std::log(std::fabs(det));
    const double next = sum + term;
    // Whichever of sum and term is smaller loses low bits in the addition; this recovers them.
    compensation += std::fabs(sum) >= std::fabs(term) ? (sum - next) + term : (term - next) + sum;
    sum = next;
}

double AreaFactor::logarithm() const
{
    if (degenerate != 1.0)
        return std::log(std::fabs(degenerate));
    return sum + compensation;
}

double AreaFactor::value() const
{
    return relativeTo(0.0);
}

double AreaFactor::relativeTo(double logOther) const
{
    if (std::isnan(degenerate))
        return degenerate;
    if (signOf == 0)
        return 0.0;
    return static_cast<double>(signOf) * std::exp(logarithm() - logOther);
}
