/*
 * Sizes the yes/no dialog from its message and places the two buttons in its bottom strip.
 */
#include "engine/platform/QuestionBoxLayout.h"

#include <algorithm>

namespace platform {

using namespace boxlayout;

BoxSize boxSizeFor(int textWidth, int textHeight)
{
    BoxSize size;
    const int buttonsWidth = 2 * buttonWidth + buttonGap + 2 * margin;
    const int messageWidth = margin + iconSize + iconTextGap + textWidth + margin;
    // For text 200 x 20 the buttons need 2*84 + 10 + 36 = 214, the message 18 + 36 + 14 + 200 + 18
    // = 286, so width 286; height is 18 + 36 + 18 + 46 = 118.
    size.width = std::max({minWidth, buttonsWidth, messageWidth});
    size.height = margin + std::max(iconSize, textHeight) + margin + stripHeight;
    return size;
}

BoxRect yesButtonRect(int windowWidth, int windowHeight)
{
    BoxRect r;
    r.width = buttonWidth;
    r.height = buttonHeight;
    // Yes ends 5 pixels left of centre and No starts 5 right of it: in a 286-wide window Yes spans
    // 54 to 138 and No 148 to 232, both 10 pixels below the strip's top.
    r.x = windowWidth / 2 - buttonGap / 2 - buttonWidth;
    r.y = windowHeight - stripHeight + (stripHeight - buttonHeight) / 2;
    return r;
}

BoxRect noButtonRect(int windowWidth, int windowHeight)
{
    BoxRect r = yesButtonRect(windowWidth, windowHeight);
    r.x = windowWidth / 2 + buttonGap / 2;
    return r;
}

}  // namespace platform
