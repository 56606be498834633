#pragma once
#include "pendulum/LinePattern.h"
#include "pendulum/MethodAnalysis.h"

#include <string>
#include <vector>

// The stability regions of the chosen methods in the complex plane of z = h lambda, as one SVG
// document: each Runge-Kutta method's region |R(z)| <= 1 filled in its colour and outlined, each
// splitting method's stable stretch of the imaginary axis (|trace M| <= 2 on the harmonic
// oscillator) as a bar beside the axis, and the stretch the pendulum's small swings cover at the
// run's step, z = +-i h omega0, in black. Equal scales on both axes, so that a disc looks round.

struct RegionMethod {
    std::string title;
    unsigned colour;  // 0xRRGGBB
    MethodAnalysis analysis;
    LinePattern pattern{};  // the outline's and the bar's dashes, as the method's lines have them
};

std::string stabilityRegionsSvg(const std::vector<RegionMethod>& methods, double h, double omega0);
