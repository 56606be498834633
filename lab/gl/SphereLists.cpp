#include "lab/gl/SphereLists.h"

#include <GL/freeglut.h>

void SphereLists::draw(double radius, int slices, int stacks, bool wire)
{
    // lists belong to one context: a new window starts afresh
    if (window != glutGetWindow()) {
        lists.clear();
        window = glutGetWindow();
    }
    for (const Entry& e : lists)
        if (e.radius == radius && e.slices == slices && e.stacks == stacks && e.wire == wire) {
            glCallList(e.list);
            return;
        }
    const GLuint list = glGenLists(1);
    if (list == 0) {
        // no list to be had: draw it directly
        if (wire)
            glutWireSphere(radius, slices, stacks);
        else
            glutSolidSphere(radius, slices, stacks);
        return;
    }
    glNewList(list, GL_COMPILE);
    if (wire)
        glutWireSphere(radius, slices, stacks);
    else
        glutSolidSphere(radius, slices, stacks);
    glEndList();
    lists.push_back({radius, slices, stacks, wire, list});
    glCallList(list);
}
