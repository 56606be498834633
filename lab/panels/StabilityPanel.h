#pragma once
#include "lab/present/StabilityRegions.h"
#include "overlay/DisplayControl.h"

class LabModel;

// The stability panel: in the plane of z = h lambda the shown Runge-Kutta methods' regions
// |R(z)| <= 1, filled faintly in their colours and outlined, the shown splitting methods' stable
// stretches as bars beside the imaginary axis, and each shown method's pair z = h lambda for its
// own state now (see lab/present/StabilityRegions.h): on the imaginary axis while it swings low,
// through 0 at the horizontal, on the real axis above it. The points move as the swing does and
// move out as h grows; below the plot each method's largest stable step for small swings, and
// those outside their region now in red. The regions and their picture are made when the methods
// shown, the window or the registry change, not every frame.
class StabilityPanel : public PanelContent {
public:
    explicit StabilityPanel(const LabModel& model);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

    // The regions as the last frame drew them.
    const stability::Regions& regions() const { return made; }

private:
    // The regions' picture (RegionPicture.h) as a texture, made again when they or the plot's size
    // change, drawn as one square at (left, top).
    void drawRegions(float left, float top, int side, bool remade);

    const LabModel& model;
    stability::Regions made;
    unsigned texture = 0;
    int textureWindow = 0;  // the GLUT window the texture belongs to
    int pictureSide = 0;    // the texture's, 0 before it is made
};
