#include "lab/LabPanel.h"

#include "engine/shared/EngineState.h"
#include "lab/PanelPlacement.h"

LabPanel::LabPanel(SceneObject* content, int x, int y, int width, int height)
    : DisplayControl(content, x, y, width, height, 1), startX(x), startY(y), startWidth(width)
{
}

void LabPanel::draw()
{
    PanelPlacement::keepReachable(x, y, width, windowWidth, windowHeight);
    DisplayControl::draw();
}

void LabPanel::restore()
{
    x = startX;
    y = startY;
    width = startWidth;
}
