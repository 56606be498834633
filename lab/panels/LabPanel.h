#pragma once
#include "lab/model/Settings.h"
#include "lab/present/PanelLayout.h"
#include "overlay/DisplayControl.h"

#include <functional>

// A draggable panel of the lab: the demonstration's panel that cannot be lost and that follows
// the window. Its home is given by the layout for the window's size, its text and the rows the
// numbers show; until the user moves or widens it, it stays at home whatever the window does.
// Once placed by hand, a new window size keeps it where it was in proportion (see
// panellayout::rescaled). Its title strip is as high as the layout's, which grows with the text.
// Before each frame it moves back far enough into the window for its title strip to be grabbed,
// and `b` sends it home. Nothing it draws reaches past its frame; a panel the layout does not show
// is neither drawn nor grabbed, and comes back where it was. The scene manager's overlay layer
// stacks the lab's panels: the one grabbed last is drawn on top and hit first.
class LabPanel : public DisplayControl {
public:
    // The panel's place at home, for a window of that size.
    using Home = std::function<panellayout::Place(int windowWidth, int windowHeight)>;

    // Laid out for a window of the given size until the first frame shows the real one.
    LabPanel(PanelContent* content, Home home, int windowWidth, int windowHeight);

    void draw() override;
    // Home again, at its layout's place and size for the present window.
    void restore();
    // Whether the user has moved or resized it since the start or the last restore.
    bool placedByUser() const { return userPlaced; }
    // Whether the last frame showed it.
    bool shown() const { return !hidden; }

    // The theme it is drawn in, asked each frame (the normal one when not wired up): the
    // high-contrast theme makes its body opaque.
    std::function<Theme()> theme;

protected:
    // The content's strip and body are the panel's own, as high as its strip.
    void drawBody() override;

private:
    void follow(int windowWidth, int windowHeight, const panellayout::Place& at);
    void place(const panellayout::Place& at);
    void hide();
    void show();

    Home home;
    PanelContent* contentDrawn;
    bool userPlaced = false;
    bool hidden = false;
    int laidOutForWidth = 0, laidOutForHeight = 0;
    PanelRect painted;  // its frame as the last frame showed it
    PanelRect whileHidden;  // its frame before it was hidden, and its strip
    int stripWhileHidden = titleStripHeight;
};
