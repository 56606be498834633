#include "study/StudyOptions.h"

#include "pendulum/ExactMotion.h"

PendulumState ModelOptions::start() const
{
    return {radiansFromDegrees(theta0Degrees), 0.0};
}
