#pragma once

// The numbers table's columns of numbers, without GL: their headings and the widest value each
// shows. With friction or the drive on there is no exact motion and the energy error and the
// angle's difference are measured against the reference solution, and the phase-space area against
// the exact flow's e^(-b t) (1 for a method that shrinks it exactly as the flow does); their
// headings say so then.
// A reference heading is never wider than its column already is, so switching friction or the
// drive on never changes which columns a window has room for.
namespace tablecolumns {

struct Column {
    const char* heading;
    const char* referenceHeading;  // against the reference
    const char* widest;
};

// Left to right. The energy error stays a share of the start's energy, (E - E ref) / E0.
inline constexpr Column columns[] = {
    {"theta (rad)", "theta (rad)", "8.8888"},
    {"omega (rad/s)", "omega (rad/s)", "-88.8888"},
    {"E (J)", "E (J)", "888.8888"},
    {"dE/E0", "dE/E0 ref", "+8.88e-88"},
    {"theta - exact", "theta - ref", "+8.88e-88"},
    {"period (s)", "period (s)", "88.8888/turn"},
    {"area", "area/e^(-bt)", "-0.8888888888"},
};
inline constexpr int count = sizeof columns / sizeof columns[0];

constexpr const char* headingOf(const Column& c, bool reference)
{
    return reference ? c.referenceHeading : c.heading;
}

}  // namespace tablecolumns
