#include "study/StudyOptions.h"

PendulumState ModelOptions::start() const
{
    return {thetaFromAmplitude(amplitude), 0.0};
}

double ModelOptions::theta0Degrees() const
{
    return thetaDegreesFromAmplitude(amplitude.degrees, amplitude.side);
}
