#pragma once
#include "overlay/DisplayControl.h"

class LabState;

// The lab's chart against time, from the start of the run, in the lab's chart mode: the relative
// energy error (E - E0) / E0 of every shown method on a symmetric linear scale that fits the data,
// or |dE/E0| on a logarithmic one; the angle from the lowest point beside the exact motion's; or
// the angle's distance from the exact motion on a logarithmic scale. Drawn in its panel with a
// legend, labelled axes and tick labels. Each pixel column shows the lowest and highest value of
// the samples that fall in it, so a fast wobble shows as a band instead of aliasing.
class ErrorChart : public PanelContent {
public:
    explicit ErrorChart(const LabState& state);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

    bool logarithmic = false;  // the energy error's scale; the angle's error is always logarithmic

private:
    const LabState& lab;
};
