/*
 * An empty attachPageControls: the start experiment and link problem go unused here.
 */
#include "lab/app/PageControls.h"

void attachPageControls(LabScene&, const Experiment&, const std::string&) {}
