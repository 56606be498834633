#pragma once
#include "overlay/DisplayControl.h"

class LabModel;

// The numbers: time, step size, speed and real-time factor, gravity and length, Dormand-Prince's
// tolerance and steps, and per shown method theta, omega, E, dE/E0, its angle's error against the
// exact motion and its measured period (or its time per turn once it goes over the top) beside
// the exact one; the last export's message at the bottom. 18-point text. The status pieces flow
// onto the lines the width allows and columns that do not fit are left out whole, so no text is
// cut; a row for each method shown.
class NumbersPanel : public PanelContent {
public:
    explicit NumbersPanel(const LabModel& model);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

    // The body height that shows every line with `rows` rows of methods and the exact motion.
    static int bodyHeight(int rows);

private:
    const LabModel& model;
};
