/*
 * Maps a theme to the panels' widths and opacities: high contrast or the default set.
 */
#include "lab/present/PanelStyle.h"

PanelStyle panelStyle(Theme theme)
{
    if (theme == Theme::highContrast)
        return {1.0f, 3.0f, 6.0f, 8.0f, 4.0f, 0.35f, 0.6f, 0.45f, 7, 5.0f};
    return {0.88f, 2.0f, 4.0f, 6.0f, 3.0f, 0.15f, 0.35f, 0.1f, 5, 4.0f};
}
