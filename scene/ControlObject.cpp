#include "scene/ControlObject.h"

#include "scene/Cursor.h"

#include <iostream>

ControlObject::ControlObject(SceneObject* content)
{
    std::cout << "Creating control object" << std::endl;
    highlight = 0;
    dragMode = 0;
    this->content = content;
}

ControlObject::~ControlObject() = default;

int ControlObject::hitTest(int cx, int cy)
{
    const PanelRect f = frame();
    const int right = f.right();
    const bool over = f.left - panelEdgeBand < cx && cx < right + panelEdgeBand && f.top < cy && cy < f.bottom();
    if (!over) {
        setCursorShape(cursorRightArrow);
        return 0;
    }
    // The left band is tested first, so it wins on panels too narrow to keep the bands apart.
    if (cx < x + panelEdgeBand) {
        setCursorShape(cursorLeftRight);
        dragMode = 2;
    } else if (right - panelEdgeBand < cx) {
        setCursorShape(cursorLeftRight);
        dragMode = 1;
    } else {
        setCursorShape(cursorRightArrow);
        dragMode = 0;
    }
    return 1;
}
