#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class LabModel;

// The page's "Your method" editor without the page: the text of a method file, typed or begun from
// one of the shipped examples, read as a file is read (pendulum/MethodFile.h) and added to the lab
// through its one way in for methods (LabModel::addMethod: shown beside the others, every run
// anew). What is wrong comes back with the line it stands on, the reader's message without the
// file's name, for the page to show at that line; a method that is not consistent is added with
// its warning. No GL; the browser build calls it (lab/app/web/PageControlsWeb.cpp).
class MethodEditor {
public:
    struct Problem {
        int line = 1;  // of the text, from 1
        std::string message;
    };
    struct Outcome {
        bool ok = false;
        std::string name;  // the method's, when it was added
        std::vector<Problem> errors;  // at most one: the reader stops at the first fault
        std::vector<Problem> warnings;
    };

    Outcome add(LabModel& model, std::string_view text);

    // The text each method was last added from, by the method's name.
    const std::map<std::string, std::string>& texts() const { return added; }

private:
    std::map<std::string, std::string> added;
};
