#pragma once
#include "lab/present/MethodEditor.h"

#include <string>

class LabModel;
struct Experiment;

// What a page beside the lab shows and sets with its own controls, as JSON. No GL; the browser
// build exports these (see lab/app/web/PageControlsWeb.cpp).
namespace pagestate {

// The lab's state:
//   "methods": [{"name","title","key","colour","shown","stop"}, ...] in the method table's order,
//   "stop" saying when and how its run stopped ("blew up at t = 3.5 s"), "" while it runs;
//   every setting of the settings table under its name ("h", "speed", "amplitude", "side",
//   "gravity", "length", "friction", "drive", "tolerance", "cloud", "truth", "chart", "log",
//   "blur", "arrows", "shadows", "section", "help"), numbers as numbers, toggles as true/false,
//   named choices ("side", "chart") by name;
//   and what the page shows beside them: "exact" (the truth shown), "truthName" ("exact" or
//   "reference"), "truthTitle" ("Exact motion" or "Reference"), "paused", "time", "theta0" (the
//   start in degrees from the upward vertical), "planet", "planets": [{"name","gravity"}],
//   "damping" (the friction in force, the drive's own included), "cloudPoints", and the ranges
//   "hMin", "hMax", "speedMin", "speedMax", "amplitudeMin", "amplitudeMax", "lengthMin",
//   "lengthMax"; "generation" (counts the restarts); "numbers": the numbers table as the panel
//   writes it, {"headings": [the columns' headings], "rows": [{"title","colour","truth",
//   "stop","cells": [a text per heading, all "" when "stop" says the run stopped]}]}.
std::string json(const LabModel& model);

// The settings and commands tables, for the page to build its controls from:
//   {"settings": [{"name","label","unit","kind","low","high","keyStep","grid","view",
//                  "choices": [{"name","value","label"}]}, ...],
//    "commands": [{"keys": [{"code","special"}], "keyName","help","labels": [...],"group","act",
//                  "setting"}, ...]}
std::string tables();

// What the lab started in, for the page to show beside the picture: {"title", "lookAt",
// "question", "problem"}, the experiment's texts and why a link was not taken ("" for none).
std::string start(const Experiment& experiment, const std::string& problem);

// Sets a setting by its table's name (or "theta0", the start in degrees from the upward vertical,
// as a drag sets it), as the model's one entry point does for a key. False, with the lab
// unchanged, for an unknown name or a value the setting does not take.
bool set(LabModel& model, const std::string& name, double value);

// What the editor made of a method's text:
//   {"ok": true|false, "name": the method's, "errors": [{"line","message"}], "warnings": [...]}.
std::string methodAdded(const MethodEditor::Outcome& outcome);

}  // namespace pagestate
