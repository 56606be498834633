/*
 * Hands GLUT the display, idle, reshape, special-key, keyboard, mouse and both motion handlers for
 * the current window.
 */
#include "engine/Callbacks.h"

#include <GL/freeglut.h>

void registerCallbacks()
{
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutSpecialFunc(onSpecial);
    glutKeyboardFunc(onKeyboard);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassiveMotion);
}
