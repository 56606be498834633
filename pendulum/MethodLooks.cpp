#include "pendulum/MethodLooks.h"

#include "pendulum/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

namespace {

using colourvision::Lab;
using colourvision::Vision;
using colourvision::visions;

constexpr std::size_t visionCount = sizeof visions / sizeof visions[0];

// A colour as the four visions see it, for many comparisons.
struct Seen {
    unsigned colour;
    std::array<Lab, visionCount> lab;
};

Seen seen(unsigned colour)
{
    Seen s{colour, {}};
    for (std::size_t v = 0; v < visionCount; ++v)
        s.lab[v] = colourvision::cielab(colour, visions[v]);
    return s;
}

double closest(const Seen& one, const Seen& other)
{
    double worst = colourvision::ciede2000(one.lab[0], other.lab[0]);
    for (std::size_t v = 1; v < visionCount; ++v)
        worst = std::min(worst, colourvision::ciede2000(one.lab[v], other.lab[v]));
    return worst;
}

struct Placed {
    Seen seen;
    LinePattern pattern;
};

// How close the look comes to the nearest look placed already that it is not told apart from by its
// pattern: infinity when its pattern differs from all of theirs.
double nearestSharing(const Seen& colour, LinePattern pattern, const std::vector<Placed>& placed)
{
    double nearest = HUGE_VAL;
    for (const Placed& p : placed)
        if (p.pattern == pattern)
            nearest = std::min(nearest, closest(colour, p.seen));
    return nearest;
}

// A method from a file, after the built-ins and the methods before it are placed.
MethodLook placeFromFile(unsigned wanted, const std::vector<Placed>& placed)
{
    std::vector<unsigned> colours;
    if (usableOnWhite(wanted))
        colours.push_back(wanted);
    // the pool's colours furthest from every colour placed first
    std::vector<std::pair<double, unsigned>> pool;
    for (unsigned c : colourPool()) {
        const Seen s = seen(c);
        double nearest = HUGE_VAL;
        for (const Placed& p : placed)
            nearest = std::min(nearest, closest(s, p.seen));
        pool.emplace_back(-nearest, c);
    }
    std::stable_sort(pool.begin(), pool.end());
    for (const auto& entry : pool)
        colours.push_back(entry.second);

    MethodLook best{colours.front(), patternPool().front()};
    double bestNearest = -1.0;
    for (unsigned c : colours) {
        const Seen s = seen(c);
        for (const LinePattern& pattern : patternPool()) {
            const double nearest = nearestSharing(s, pattern, placed);
            if (nearest >= colourApart)
                return {c, pattern};
            // more methods than looks: the one least like its nearest
            if (nearest > bestNearest) {
                bestNearest = nearest;
                best = {c, pattern};
            }
        }
    }
    return best;
}

std::vector<MethodLook> assign(const std::vector<const MethodInfo*>& methods)
{
    std::vector<MethodLook> looks(methods.size());
    std::vector<Placed> placed{{seen(exactMotionLook.colour), exactMotionLook.pattern}};
    std::vector<std::size_t> fromFiles;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        if (const MethodLook* own = builtInLook(*methods[i])) {
            looks[i] = *own;
            placed.push_back({seen(own->colour), own->pattern});
        } else {
            fromFiles.push_back(i);
        }
    }
    for (std::size_t i : fromFiles) {
        looks[i] = placeFromFile(methods[i]->colour, placed);
        placed.push_back({seen(looks[i].colour), looks[i].pattern});
    }
    return looks;
}

}  // namespace

bool toldApart(const MethodLook& one, const MethodLook& other)
{
    return one.pattern != other.pattern || colourvision::closest(one.colour, other.colour).difference >= colourApart;
}

bool usableOnWhite(unsigned colour)
{
    return colourvision::closest(colour, 0xFFFFFF).difference >= onWhite;
}

const std::vector<LinePattern>& patternPool()
{
    static const std::vector<LinePattern> pool = [] {
        std::vector<LinePattern> all;
        for (Mark m : {Mark::none, Mark::circle, Mark::square, Mark::triangle, Mark::diamond})
            for (Dash d : {Dash::solid, Dash::dashed, Dash::dotted, Dash::dashDot})
                all.push_back({d, m});
        return all;
    }();
    return pool;
}

const std::vector<unsigned>& colourPool()
{
    // Each the furthest, of the colours that read on white, from the built-ins', the exact motion's
    // and the ones before it in the pool (in every vision). Nine colours take up most of the room:
    // these come within 8 to 13 of one of them, so a method given one is told apart by its pattern.
    static const std::vector<unsigned> pool = {
        0x2266FF, 0x664477, 0x660033, 0x0055BB, 0xEE0022, 0xAA5577, 0x009966, 0x3322FF, 0x990033, 0x000088,
    };
    return pool;
}

const MethodLook* builtInLook(const MethodInfo& method)
{
    static const auto looks = [] {
        std::array<MethodLook, methodtable::table.size()> all{};
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = {methodtable::table[i].colour, methodtable::table[i].pattern};
        return all;
    }();
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (std::string_view(methodtable::table[i].name) == method.name)
            return &looks[i];
    return nullptr;
}

std::vector<MethodLook> looksFor(const std::vector<const MethodInfo*>& methods)
{
    bool allBuiltIn = true;
    for (const MethodInfo* m : methods)
        allBuiltIn = allBuiltIn && builtInLook(*m) != nullptr;
    if (allBuiltIn) {
        std::vector<MethodLook> looks;
        looks.reserve(methods.size());
        for (const MethodInfo* m : methods)
            looks.push_back(*builtInLook(*m));
        return looks;
    }
    // The pictures ask for the same list many times a frame: the last answer is kept.
    static std::mutex guard;
    static std::vector<std::pair<std::string, unsigned>> lastAsked;
    static std::vector<MethodLook> lastLooks;
    std::vector<std::pair<std::string, unsigned>> asked;
    for (const MethodInfo* m : methods)
        asked.emplace_back(m->name, m->colour);
    const std::lock_guard<std::mutex> lock(guard);
    if (asked != lastAsked) {
        lastLooks = assign(methods);
        lastAsked = std::move(asked);
    }
    return lastLooks;
}

std::vector<MethodLook> looksFor(const std::vector<Method>& methods)
{
    std::vector<const MethodInfo*> infos;
    infos.reserve(methods.size());
    for (Method m : methods)
        infos.push_back(&methodInfo(m));
    return looksFor(infos);
}

MethodLook lookOf(Method method, const std::vector<Method>& together)
{
    const auto at = std::find(together.begin(), together.end(), method);
    if (at == together.end())
        return {methodInfo(method).colour, methodInfo(method).pattern};
    return looksFor(together)[static_cast<std::size_t>(at - together.begin())];
}
