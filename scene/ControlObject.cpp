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
    const int right = x + width;
    const bool over = x - 3 < cx && cx < right + 3 && y < cy && cy < y + height + 15;
    if (!over) {
        setCursorShape(cursorRightArrow);
        return 0;
    }
    // The left band is tested first, so it wins on panels too narrow to keep the bands apart.
    if (cx < x + 3) {
        setCursorShape(cursorLeftRight);
        dragMode = 2;
    } else if (right - 3 < cx) {
        setCursorShape(cursorLeftRight);
        dragMode = 1;
    } else {
        setCursorShape(cursorRightArrow);
        dragMode = 0;
    }
    return 1;
}
