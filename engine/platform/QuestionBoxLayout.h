#pragma once

// Geometry of the yes/no dialog in window pixels (origin top left). The buttons depend only on
// the window's size, so anything that knows the window's geometry can find them.
namespace platform {

struct BoxRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    int centerX() const { return x + width / 2; }
    int centerY() const { return y + height / 2; }
};

namespace boxlayout {
constexpr int margin = 18;          // around the icon and the message
constexpr int iconSize = 36;        // diameter of the question-mark disc
constexpr int iconTextGap = 14;
constexpr int buttonWidth = 84;
constexpr int buttonHeight = 26;
constexpr int buttonGap = 10;
constexpr int stripHeight = 46;     // the grey band along the bottom that holds the buttons
constexpr int minWidth = 280;
}  // namespace boxlayout

struct BoxSize {
    int width = 0;
    int height = 0;
};

// The window size for a message whose lines span textWidth by textHeight pixels.
BoxSize boxSizeFor(int textWidth, int textHeight);

// The Yes and No buttons, side by side and centred in the bottom strip.
BoxRect yesButtonRect(int windowWidth, int windowHeight);
BoxRect noButtonRect(int windowWidth, int windowHeight);

}  // namespace platform
