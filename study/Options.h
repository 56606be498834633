#pragma once
#include "output/TrajectoryCsv.h"
#include "study/StudyOptions.h"

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <vector>

// The options the sub-commands share and the checks that turn typed words into values with units
// and limits. Numbers are read here rather than by CLI11 so that every message has the same form
// ("--h: ...") and "nan" or "1e999" cannot slip through. Each sub-command keeps its options as
// typed (the ...Text structs, bound to CLI11) and checks them once the command line is parsed.

// A usage error: the whole message names the option and says what is wrong with its value.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "euler, midpoint, ..." and `extra` ("all", "exact") when given.
std::string methodNames(const char* extra);
// A number for messages: as short as reads back the same, whole numbers in full ("100000000",
// not "1e+08"). The value a user typed is quoted as typed.
std::string shown(double v);

double number(const std::string& option, const std::string& text);
// Above 0 and at most `most`; `unit` follows the limit in the message (" s").
double positive(const std::string& option, const std::string& text, double most, const char* unit);
// From 0 to `most`.
double notNegative(const std::string& option, const std::string& text, double most, const char* unit);
long wholeNumber(const std::string& option, const std::string& text, long least, long most);
// Degrees from the upward vertical, 1 to 179.
double startAngle(const std::string& option, const std::string& text);
// Degrees from the hanging position, 1 to 179.
double amplitude(const std::string& option, const std::string& text);
// --method: one of the methods, or nullptr for `extra` ("all", "exact") when that is allowed.
const MethodInfo* method(const std::string& text, const char* extra);
// --method NAME[,NAME...]|all, "all" unless given; methods() reads it: one method, a list of them
// (each once, in the order given), or all.
void addMethodChoice(CLI::App* app, std::string& text);
std::vector<Method> methods(const std::string& text);
// An output file's name; "-" (standard output) only where `standardOutput` allows it.
std::string outputFile(const std::string& option, const std::string& text, bool standardOutput);

// The model: --amplitude (and --side) or --theta0, --length, --gravity and, where energies in
// joules are part of the result, --mass.
struct ModelText {
    std::string theta0;     // "" unless given
    std::string amplitude;  // "" unless given
    std::string side = "right";
    std::string length = shortestDecimal(defaultModel().params.length);
    std::string gravity = shortestDecimal(defaultModel().params.gravity);
    std::string mass = shortestDecimal(defaultModel().mass);
    std::string damping = "0";
    std::string driveAmplitude = "0";
    std::string driveFrequency = "0";
};
void addModel(CLI::App* app, ModelText& t, bool withAngle, bool withMass);
// Friction and the drive (--damping, --drive-amplitude, --drive-frequency), on the sub-commands
// that compare with a reference solution when they are on.
void addForces(CLI::App* app, ModelText& t);
ModelOptions model(const ModelText& t);

// Stepping: --h, --steps or --time, --tol.
struct SteppingText {
    std::string h = shortestDecimal(defaultModel().stepSize);
    std::string steps = "10000";
    std::string time;
    std::string tol = shortestDecimal(defaultModel().tolerance.relative);
};
void addStepping(CLI::App* app, SteppingText& t);
SteppingOptions stepping(const SteppingText& t);
Tolerance tolerance(const std::string& text);

// A ladder of halved steps (Ladder in StudyOptions.h): --time (where the error is taken), --h0,
// --halvings.
struct LadderText {
    std::string time = shortestDecimal(Ladder{}.time);
    std::string h0 = shortestDecimal(Ladder{}.h0);
    std::string halvings = std::to_string(Ladder{}.halvings);
};
void addLadder(CLI::App* app, LadderText& t);
Ladder ladder(const LadderText& t);

// A comma-separated list of amplitudes, typed as such or as theta0 from the upward vertical.
std::vector<double> amplitudeList(const std::string& option, const std::string& text, bool fromUpward);
