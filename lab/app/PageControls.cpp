#include "lab/app/PageControls.h"

void attachPageControls(LabScene&) {}
