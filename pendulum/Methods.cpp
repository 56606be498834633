#include "pendulum/Methods.h"

#include "pendulum/MethodAnalysis.h"

#include <cassert>
#include <cstring>

namespace {

// Where the rows of the methods from files keep their name, title and scheme: fixed places that
// never move, so that the rows' pointers stay valid, and a method loaded again overwrites its own.
struct LoadedMethod {
    char name[maxMethodNameLength + 1] = {};
    char title[maxMethodTitleLength + 1] = {};
    MethodScheme scheme;
};

std::array<LoadedMethod, maxLoadedMethods>& loadedMethods()
{
    static std::array<LoadedMethod, maxLoadedMethods> loaded;
    return loaded;
}

std::vector<MethodInfo>& rows()
{
    static std::vector<MethodInfo> all = [] {
        std::vector<MethodInfo> r;
        // never grown past this, so that the rows stay where they are
        r.reserve(static_cast<std::size_t>(builtinMethodCount) + static_cast<std::size_t>(maxLoadedMethods));
        r.assign(methodtable::table.begin(), methodtable::table.end());
        return r;
    }();
    return all;
}

// Colours for the methods from files that name none: far from the built-ins' and from each other,
// in the order they are loaded.
constexpr unsigned loadedColours[maxLoadedMethods] = {
    0x332288, 0x117733, 0x88CCEE, 0xCC6677, 0x44AA99, 0x882255, 0xDDCC77, 0x661100,
    0x6699CC, 0x888888, 0xAA4466, 0x4477AA, 0x228833, 0xCCBB44, 0xEE6677, 0x66CCEE,
};

void copyText(char* to, std::size_t size, const std::string& from)
{
    const std::size_t n = std::min(size - 1, from.size());
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

int methodCount()
{
    return static_cast<int>(rows().size());
}

const std::vector<MethodInfo>& allMethods()
{
    return rows();
}

const MethodInfo& methodInfo(Method method)
{
    assert(method.index() >= 0 && method.index() < methodCount());
    return rows()[static_cast<std::size_t>(method.index())];
}

const MethodInfo* findMethod(std::string_view name)
{
    for (const MethodInfo& m : allMethods())
        if (name == m.name)
            return &m;
    return nullptr;
}

const MethodInfo& demonstrationMethod(int integrator)
{
    for (const MethodInfo& m : allMethods())
        if (m.demonstration >= 0 && m.demonstration == integrator)
            return m;
    return methodInfo(Method::Euler);
}

namespace {
long revisions = 0;
}

long methodRegistryRevision()
{
    return revisions;
}

std::string addMethod(const MethodDefinition& definition, Method* added)
{
    if (reservedMethodName(definition.name))
        return "the name \"" + definition.name + "\" is taken by a built-in method or a word of --method";
    std::vector<MethodInfo>& all = rows();
    const MethodInfo* same = findMethod(definition.name);
    const int index = same ? same->method.index() : methodCount();
    const int slot = index - builtinMethodCount;
    if (slot >= maxLoadedMethods)
        return "more than " + std::to_string(maxLoadedMethods) + " methods from files";

    LoadedMethod& place = loadedMethods()[static_cast<std::size_t>(slot)];
    copyText(place.name, sizeof place.name, definition.name);
    copyText(place.title, sizeof place.title, definition.title);
    place.scheme = definition.scheme;
    place.scheme.adaptive = false;

    const MethodAnalysis analysis = analyseMethod(place.scheme);
    MethodInfo row{};
    row.name = place.name;
    row.title = place.title;
    row.colour = definition.hasColour ? definition.colour : loadedColours[slot];
    row.order = analysis.order;
    row.symplectic = analysis.symplectic;
    row.implicit = analysis.implicit;
    row.adaptive = false;
    // an implicit method's cost varies with its Newton iterations, counted as they are taken
    row.forceEvaluations = analysis.implicit ? 0 : analysis.forceEvaluations;
    row.step = nullptr;
    row.tangentStep = nullptr;
    row.labKey = 0;
    row.demonstration = -1;
    row.scheme = &place.scheme;
    row.method = Method(index);
    if (same)
        all[static_cast<std::size_t>(index)] = row;
    else
        all.push_back(row);
    ++revisions;
    if (added)
        *added = row.method;
    return "";
}
