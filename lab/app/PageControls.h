#pragma once

struct LabScene;

// Lets controls outside the program drive the lab: in the browser build the page's buttons and
// sliders, through exported functions (see web/PageControlsWeb.cpp). The desktop has none.
void attachPageControls(LabScene& scene);
