#include "scene/SceneObject.h"
#include "scene/SceneManager.h"
#include "scene/ShadowPlane.h"

#include <GL/gl.h>

void SceneManager::drawPlanarShadows(bool blend)
{
    glDisable(GL_LIGHTING);
    for (ShadowPlane* plane : shadowPlanes) {
        glPushMatrix();
            float matrix[16];
            plane->projectionMatrix(shadowSource, matrix);
            glMultMatrixf(matrix);
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            // shadows: flat black, no texture, no lighting
            glEnable(GL_CULL_FACE);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);  // off already since the top; repeated on purpose for each plane
            glEnable(GL_DEPTH_TEST);
            drawShadowCasters();
            glDisable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);  // on already; the pass's calls are kept as they are
        glPopMatrix();
    }
    glEnable(GL_LIGHTING);
}

void SceneManager::drawWithStencilShadows()
{
    if (markReceiversWhileDrawing) {
        // Every receiver fragment marks its pixel whether or not it passes the depth test, as the
        // marking pass does; those that pass are drawn as the drawing pass draws them, since
        // there every receiver pixel is marked already.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, ~0u);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        drawShadowReceivers();
        glStencilFunc(GL_EQUAL, 1, ~0u);
    } else {
        // mark the receivers' pixels with 1, touching neither colour nor depth
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, ~0u);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        drawShadowReceivers();

        // draw the receivers where marked
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilFunc(GL_EQUAL, 1, ~0u);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        drawShadowReceivers();
    }

    // the first shadow fragment on a pixel raises its stencil to 2, so overlaps darken once
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    drawPlanarShadows(true);
    glDisable(GL_STENCIL_TEST);

    // The rest of the scene. The receivers are complete already: drawn a third time they would
    // only rewrite their own colours where no shadow lies and fail the depth test where one does.
    // What they would leave behind for the objects after them is the up normal, which lit lines
    // (the rod, the arrow) take as theirs.
    glNormal3f(0.0f, 1.0f, 0.0f);
    for (SceneObject* object : objects) {
        glPushMatrix();
            if (!object->receivesShadow)
                object->draw();
        glPopMatrix();
    }
}
