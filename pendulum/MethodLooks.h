#pragma once
#include "pendulum/LinePattern.h"
#include "pendulum/Methods.h"

#include <vector>

// How each method is drawn when several are drawn together: its colour and its line's pattern.
//
// Two looks are told apart when their patterns differ, or when their colours differ by at least
// colourApart in CIEDE2000 to normal colour vision and under each of the three dichromacies
// (ColourVision.h). A colour is usable on the pictures' white when it differs from white by at
// least onWhite in all four. The built-in methods carry their looks in the registry, chosen so that
// every two of them and the exact motion are told apart; a method from a file asks for a colour
// (or has one given by the registry) and is given, in the order of the list, the first pattern of
// patternPool that keeps it apart from every built-in and every method before it, in its own colour
// where that is usable and in a colour of colourPool otherwise. So whatever colours the files ask
// for, the methods drawn together are told apart, and a method's look depends only on the methods
// drawn with it. No GL.

struct MethodLook {
    unsigned colour = 0;
    LinePattern pattern;
    constexpr bool operator==(const MethodLook& o) const { return colour == o.colour && pattern == o.pattern; }
};

constexpr double colourApart = 20.0;
constexpr double onWhite = 28.0;

// The exact motion (or the reference): black, solid; white in the lab's room.
constexpr MethodLook exactMotionLook{exactMotionColour, {Dash::solid, Mark::none}};

bool toldApart(const MethodLook& one, const MethodLook& other);
bool usableOnWhite(unsigned colour);

// Every pattern a line can have, in the order methods from files are given them: the plain dashes
// first, then each with a mark.
const std::vector<LinePattern>& patternPool();
// Colours for methods from files whose own colour is faint on white, or whose every pattern is
// taken by a method of a colour too close.
const std::vector<unsigned>& colourPool();

// The built-in method of that row's look, as the registry gives it; nullptr for another method.
const MethodLook* builtInLook(const MethodInfo& method);

// The looks of `methods` drawn together, in their order.
std::vector<MethodLook> looksFor(const std::vector<const MethodInfo*>& methods);
std::vector<MethodLook> looksFor(const std::vector<Method>& methods);
// One method's look among those drawn with it (`together` includes it); its registry colour and
// pattern when it is not among them.
MethodLook lookOf(Method method, const std::vector<Method>& together);
