#include "study/StudyOptions.h"

double degreesToRadians(double degrees)
{
    constexpr double pi = 3.14159265358979323846;
    return degrees * pi / 180.0;
}

PendulumState ModelOptions::start() const
{
    return {degreesToRadians(theta0Degrees), 0.0};
}
