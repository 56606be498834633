#pragma once
#include <GL/gl.h>

#include <vector>

// GLUT works a sphere out anew on every call; the lab's bobs, their shadows and their trails ask
// for some sixty a frame in a handful of sizes. Each size is kept here in a display list that
// holds the same triangles (or lines), drawn the same way.
class SphereLists {
public:
    // glutSolidSphere(radius, slices, stacks), or glutWireSphere when `wire`, through its list.
    void draw(double radius, int slices, int stacks, bool wire);

private:
    struct Entry {
        double radius;
        int slices, stacks;
        bool wire;
        GLuint list;
    };
    std::vector<Entry> lists;
    int window = 0;  // the GLUT window whose context holds the lists
};
