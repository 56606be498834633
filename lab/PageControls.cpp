/*
 * An empty attachPageControls: no outside controls are attached to the scene here.
 */
#include "lab/PageControls.h"

void attachPageControls(LabScene&) {}
