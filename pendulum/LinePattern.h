#pragma once

// The pattern of a method's line in every picture (the lab's chart, legend and phase portrait, the
// study tool's plots): solid, dashed, dotted or dash-dot, with or without a mark repeated along it.
// With its colour it tells the method apart where colour alone cannot (MethodLooks.h). No GL.
//
// Lengths are pixels for a line 2 pixels wide, laid along the line's arc length: a drawing whose
// lines are w pixels wide scales every length by w / 2, so the pattern keeps its proportions.

enum class Dash { solid, dashed, dotted, dashDot };
enum class Mark { none, circle, square, triangle, diamond };

struct LinePattern {
    Dash dash = Dash::solid;
    Mark mark = Mark::none;
    constexpr bool operator==(const LinePattern& o) const { return dash == o.dash && mark == o.mark; }
    constexpr bool operator!=(const LinePattern& o) const { return !(*this == o); }
};

// On, off, on, off: where the line is drawn and where it is not, repeated. All 0 for a solid line.
struct DashLengths {
    float on = 0.0f, off = 0.0f, on2 = 0.0f, off2 = 0.0f;
    constexpr float period() const { return on + off + on2 + off2; }
};

constexpr DashLengths dashLengths(Dash d)
{
    switch (d) {
    case Dash::solid: return {};
    case Dash::dashed: return {10.0f, 6.0f, 0.0f, 0.0f};
    case Dash::dotted: return {2.0f, 4.0f, 0.0f, 0.0f};
    case Dash::dashDot: return {10.0f, 4.0f, 2.0f, 4.0f};
    }
    return {};
}

// Marks along a line: one every markSpacing pixels of its length, the first half that far from its
// start; markSize across (for a line 2 pixels wide, scaled as the lengths are).
constexpr float markSpacing = 56.0f;
constexpr float markSize = 8.0f;

// "solid", "dashed", "dotted", "dash-dot"; "circles", "squares", ..., "" for none.
constexpr const char* dashName(Dash d)
{
    switch (d) {
    case Dash::solid: return "solid";
    case Dash::dashed: return "dashed";
    case Dash::dotted: return "dotted";
    case Dash::dashDot: return "dash-dot";
    }
    return "";
}

constexpr const char* markName(Mark m)
{
    switch (m) {
    case Mark::none: return "";
    case Mark::circle: return "circles";
    case Mark::square: return "squares";
    case Mark::triangle: return "triangles";
    case Mark::diamond: return "diamonds";
    }
    return "";
}
