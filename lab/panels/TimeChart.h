#pragma once
#include "overlay/DisplayControl.h"

class LabModel;

// The lab's chart against time, in the chart setting's quantity: the relative energy error
// (E - E0) / E0 of every shown method over the whole run, on a symmetric linear scale that fits
// the data or as |dE/E0| on a logarithmic one; the angle from the lowest point beside the true
// motion's over the latest 20 s; or the angle's distance from the true motion over the whole run
// on a logarithmic scale. Drawn in its panel with a legend, labelled axes and tick labels. Each
// pixel column shows the lowest and highest value of the samples that fall in it, so a fast
// wobble shows as a band instead of aliasing.
class TimeChart : public PanelContent {
public:
    explicit TimeChart(const LabModel& model);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

private:
    const LabModel& model;
};
