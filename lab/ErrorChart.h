#pragma once
#include "overlay/DisplayControl.h"

class LabState;

// The relative energy error (E - E0) / E0 of every shown method against time, from the start of
// the run: a symmetric linear scale that fits the data, or |dE/E0| on a logarithmic one. Drawn
// in its panel with a legend, labelled axes and tick labels. Each pixel column shows the lowest
// and highest value of the samples that fall in it, so a fast wobble shows as a band instead of
// aliasing.
class ErrorChart : public PanelContent {
public:
    explicit ErrorChart(const LabState& state);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

    bool logarithmic = false;

private:
    const LabState& lab;
};
