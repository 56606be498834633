#pragma once
#include "lab/gl/DotBatch.h"
#include "overlay/DisplayControl.h"

#include <vector>

class Ensemble;
class LabModel;

// The phase portrait: omega against theta (brought into one turn around the lowest point) for the
// recent stretch of every shown method's path, fading into the past, the exact motion's closed
// orbit and, faintly, the separatrix. The scale is the exact orbit's with room around it (see
// phasescale::frame), so a method that gains or loses energy spirals out of it or into it. With
// the drive on it shows the Poincaré section too: a dot per drive period for each shown method and
// the reference, gathered over the whole run, over the paths or alone (key P).
class PhasePanel : public PanelContent {
public:
    explicit PhasePanel(const LabModel& model);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

private:
    // What the section's setting asks for, while the drive is on.
    enum class Section { none, overPaths, alone };
    Section sectionShown() const;
    // The exact orbit, sampled over one period; recomputed when the start or the parameters change.
    void refreshOrbit();

    const LabModel& model;
    const Ensemble& runs;
    std::vector<double> orbitTheta, orbitOmega;
    // start angle, gravity, length, friction and drive it was computed for
    double orbitFor[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    DotBatch cloudDots;
    DotBatch sectionDots;
};
