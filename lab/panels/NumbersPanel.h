#pragma once
#include "overlay/DisplayControl.h"

class LabModel;

// The numbers: time, step size, speed and real-time factor, gravity and length, Dormand-Prince's
// tolerance and steps, and per shown method theta, omega, E, dE/E0, its angle's error against the
// exact motion and its measured period (or its time per turn once it goes over the top) beside
// the exact one; the last export's message at the bottom. The status pieces flow onto the lines the
// width allows and columns that do not fit are left out whole, so no text is cut; a row for each
// method shown, and where the body is too low for them all, as many as fit from where the wheel
// scrolled them and a line saying how many are hidden (see tablerows).
class NumbersPanel : public PanelContent {
public:
    explicit NumbersPanel(const LabModel& model);

    void drawContent(const PanelRect& strip, const PanelRect& body) override;

    // Scrolls the rows by that many (down for more than 0); kept within the rows when drawn.
    void scroll(int rows);

private:
    const LabModel& model;
    int firstRow = 0;  // the first row shown where not all fit
};
