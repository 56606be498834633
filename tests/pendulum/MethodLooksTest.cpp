#include "pendulum/ColourVision.h"
#include "pendulum/MethodLooks.h"
#include "pendulum/Methods.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<const MethodInfo*> builtIns()
{
    std::vector<const MethodInfo*> all;
    for (const MethodInfo& m : allMethods())
        all.push_back(&m);
    return all;
}

std::string describe(const MethodInfo& m, const MethodLook& look)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06X", look.colour);
    return std::string(m.name) + " (" + colour + ", " + dashName(look.pattern.dash) + " " +
           markName(look.pattern.mark) + ")";
}

// Every two of the looks, and each against the exact motion's, are told apart; every colour reads
// on white.
void expectAllToldApart(const std::vector<const MethodInfo*>& methods, const std::vector<MethodLook>& looks)
{
    ASSERT_EQ(looks.size(), methods.size());
    for (size_t i = 0; i < looks.size(); ++i) {
        EXPECT_TRUE(usableOnWhite(looks[i].colour)) << describe(*methods[i], looks[i]);
        EXPECT_TRUE(toldApart(looks[i], exactMotionLook)) << describe(*methods[i], looks[i]);
        for (size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_TRUE(toldApart(looks[i], looks[j]))
                << describe(*methods[i], looks[i]) << " and " << describe(*methods[j], looks[j]);
    }
}

// The built-ins' own looks: every pair told apart, by pattern always, and by colour alone at least
// 16 in CIEDE2000 under every dichromacy and 20 to normal vision (the palette's nearest pairs, which
// the README quotes); where two colours come closer than colourApart in any vision, their dashes
// differ, not just their marks.
TEST(MethodLooks, TheBuiltInsAreToldApartByPatternAndByColour)
{
    const std::vector<const MethodInfo*> methods = builtIns();
    const std::vector<MethodLook> looks = looksFor(methods);
    expectAllToldApart(methods, looks);
    for (size_t i = 0; i < methods.size(); ++i) {
        EXPECT_EQ(looks[i].colour, methods[i]->colour);
        EXPECT_EQ(looks[i].pattern, methods[i]->pattern);
        EXPECT_GE(colourvision::closest(looks[i].colour, exactMotionColour).difference, colourApart)
            << methods[i]->name << " against the exact motion's black";
        for (size_t j = i + 1; j < methods.size(); ++j) {
            const std::string pair = std::string(methods[i]->name) + " and " + methods[j]->name;
            EXPECT_NE(looks[i].pattern, looks[j].pattern) << pair;
            for (colourvision::Vision v : colourvision::visions)
                EXPECT_GE(colourvision::difference(looks[i].colour, looks[j].colour, v),
                          v == colourvision::Vision::normal ? 20.0 : 16.0)
                    << pair << " under " << colourvision::visionName(v);
            if (colourvision::closest(looks[i].colour, looks[j].colour).difference < colourApart) {
                EXPECT_NE(looks[i].pattern.dash, looks[j].pattern.dash) << pair;
            }
        }
    }
}

// Methods from files join the built-ins with whatever colour they ask for: up to eight of them
// (more than the patterns the built-ins leave free is not needed for that), every pair of the
// whole set told apart, the built-ins' looks as they were.
TEST(MethodLooks, MethodsFromFilesAreToldApartWhateverColourTheyAskFor)
{
    std::mt19937 random(20261214);
    std::vector<unsigned> randomColours;
    for (int i = 0; i < 8; ++i)
        randomColours.push_back(static_cast<unsigned>(random()) & 0xFFFFFFu);
    struct Case {
        const char* name;
        std::vector<unsigned> asked;
    };
    const Case cases[] = {
        {"all Semi-implicit Euler's gold", std::vector<unsigned>(8, methodInfo(Method::Euler).colour)},
        {"all white, faint on the page", std::vector<unsigned>(8, 0xFFFFFFu)},
        {"all pale yellow", std::vector<unsigned>(8, 0xF0E442u)},
        {"all the exact motion's black", std::vector<unsigned>(8, 0x000000u)},
        {"the built-ins' colours in turn",
         {0xDAA500, 0x14A0FF, 0x007C00, 0xDD5A5F, 0x8D669F, 0x0000CC, 0x0C3E0C, 0x550555}},
        {"a hair apart", {0x808080, 0x818080, 0x808180, 0x808081, 0x828282, 0x7F7F7F, 0x7E8080, 0x80807E}},
        {"random", randomColours},
    };
    const std::vector<const MethodInfo*> base = builtIns();
    const std::vector<MethodLook> baseLooks = looksFor(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MethodInfo> fromFiles(c.asked.size());
        std::vector<std::string> names;
        for (size_t i = 0; i < c.asked.size(); ++i)
            names.push_back("from-file-" + std::to_string(i + 1));
        for (size_t n = 1; n <= c.asked.size(); ++n) {
            SCOPED_TRACE(std::to_string(n) + " from files");
            std::vector<const MethodInfo*> methods = base;
            for (size_t i = 0; i < n; ++i) {
                fromFiles[i] = MethodInfo{};
                fromFiles[i].name = names[i].c_str();
                fromFiles[i].title = names[i].c_str();
                fromFiles[i].colour = c.asked[i];
                methods.push_back(&fromFiles[i]);
            }
            const std::vector<MethodLook> looks = looksFor(methods);
            expectAllToldApart(methods, looks);
            for (size_t i = 0; i < base.size(); ++i)
                EXPECT_EQ(looks[i], baseLooks[i]) << base[i]->name;
        }
    }
}

// A usable colour is kept (told apart by a pattern of its own if need be); a faint one is not.
// The looks depend on the methods drawn together only: the same list gives the same looks, and a
// method from a file shown alone with a built-in keeps its own colour with a plain line when the
// colours are far apart.
TEST(MethodLooks, AFilesColourIsKeptWhereItReadsOnWhite)
{
    MethodInfo own{}, faint{};
    own.name = "heun";
    own.colour = methodInfo(Method::Midpoint).colour;
    faint.name = "ralston";
    faint.colour = 0xFAFAF0;
    const std::vector<const MethodInfo*> methods = {&methodInfo(Method::Midpoint), &own, &faint};
    const std::vector<MethodLook> looks = looksFor(methods);
    EXPECT_EQ(looks[1].colour, own.colour);
    EXPECT_NE(looks[1].pattern, looks[0].pattern);
    EXPECT_NE(looks[2].colour, faint.colour);
    EXPECT_TRUE(usableOnWhite(looks[2].colour));
    EXPECT_EQ(looksFor(methods), looks);

    own.colour = 0x8800CC;
    const std::vector<MethodLook> apart = looksFor(std::vector<const MethodInfo*>{&methodInfo(Method::Euler), &own});
    EXPECT_EQ(apart[1].colour, 0x8800CCu);
    EXPECT_EQ(apart[1].pattern, (LinePattern{Dash::solid, Mark::none}));
}

}  // namespace
