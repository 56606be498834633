#pragma once
#include <string>

struct Experiment;
struct LabScene;

// Lets controls outside the program drive the lab: in the browser build the page's buttons and
// sliders, through exported functions (see web/PageControlsWeb.cpp). The desktop has none.
// `start` is the experiment the lab started in (the page shows its title, what to look at and its
// question), `linkProblem` why the link it was given was not taken ("" when it was, or none was).
void attachPageControls(LabScene& scene, const Experiment& start, const std::string& linkProblem);
