/*
 * Owns the stand's mesh on the heap, adds the p key to the help overlay, and draws the mesh only
 * while visible is set.
 */
#include "objects/Platform.h"

#include "engine/shared/DataFiles.h"
#include "engine/shared/EngineState.h"
#include "overlay/HelpOverlay.h"

Platform::Platform() : visible(1)
{
    helpOverlay->addLine("p - rysuj platforme (on/off)");
    mesh = new MeshObject;
    mesh->load(datafiles::dataFile("dat/tow.obj").c_str(), 50);
}

Platform::~Platform()
{
    delete mesh;
}

void Platform::draw()
{
    // Hidden, nothing is drawn, in the shadow pass as well.
    if (!visible)
        return;
    // The scale would stretch the mesh's normals; they are renormalised from here on.
    glEnable(GL_NORMALIZE);
    glPushMatrix();
        // The scale applies to the mesh first: its -1..1 cube becomes -8.6..8.6, then moves by
        // this offset.
        glTranslatef(0.0f, 2.0f, -0.5f);
        glScalef(8.6f, 8.6f, 8.6f);
        mesh->draw();
    glPopMatrix();
}

void Platform::update() {}

void Platform::onKey(int key)
{
    if (key == 'p')
        visible = !visible;
}

bool Platform::castsShadow()
{
    return true;
}
