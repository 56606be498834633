/*
 * Builds the shared starting model; damping and drive keep their zero defaults.
 */
#include "pendulum/ModelDefaults.h"

ModelDefaults defaultModel()
{
    ModelDefaults d{};
    d.params.gravity = 9.81;
    d.params.length = 6.0;
    d.mass = 1.5;
    d.amplitudeDegrees = 45.0;
    d.stepSize = 0.02;
    d.tolerance = {1e-8, 1e-8};
    return d;
}
