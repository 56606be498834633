#include "lab/model/LabModel.h"
#include "lab/present/PageState.h"
#include "lab/present/TableCells.h"
#include "pendulum/Angles.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// The number after "name": in the JSON text (the first such field); NaN when it is missing.
double field(const std::string& json, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    const size_t at = json.find(key);
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(json.c_str() + at + key.size(), nullptr);
}

TEST(PageState, ListsEveryMethodOfTheTableInOrderWithItsKeyAndWhetherShown)
{
    LabModel lab;
    lab.setShown(Method::Verlet, true);
    const std::string json = pagestate::json(lab);
    size_t from = 0;
    for (const MethodInfo& info : allMethods()) {
        const std::string entry = std::string("{\"name\":\"") + info.name + "\",\"title\":\"" +
                                  info.title + "\",\"key\":\"" + info.labKey + "\"";
        const size_t at = json.find(entry, from);
        ASSERT_NE(at, std::string::npos) << info.name << " missing or out of order";
        const size_t shown = json.find("\"shown\":", at);
        EXPECT_EQ(json.compare(shown + 8, 4, "true") == 0, lab.shown(info.method)) << info.name;
        from = at + 1;
    }
    EXPECT_NE(json.find("\"colour\":\"#daa500\",\"dash\":\"solid\",\"dashes\":[0,0,0,0],\"mark\":\"\""),
              std::string::npos)
        << "Semi-implicit Euler's look";
    EXPECT_NE(json.find("\"colour\":\"#8d669f\",\"dash\":\"solid\",\"dashes\":[0,0,0,0],\"mark\":\"circles\""),
              std::string::npos)
        << "Velocity Verlet's look";
    EXPECT_NE(json.find("\"colour\":\"#14a0ff\",\"dash\":\"dashed\",\"dashes\":[10,6,0,0],\"mark\":\"\""),
              std::string::npos)
        << "Midpoint's look, its dashes' lengths for the page's sample";
}

// The toggles the page shows as buttons follow the lab however they were switched (the page
// presses the same keys): the chart's mode in turn, the drive and its section, the cloud and how
// many points it carries, and the true motion's name.
TEST(PageState, ChartSectionDriveAndCloudFollowTheLab)
{
    LabModel lab;
    auto has = [&](const std::string& text) { return pagestate::json(lab).find(text) != std::string::npos; };
    EXPECT_TRUE(has("\"chart\":\"energy\""));
    const char* modes[] = {"\"chart\":\"angle\"", "\"chart\":\"angle-error\"", "\"chart\":\"energy\""};
    for (const char* mode : modes) {
        lab.stepSetting(SettingId::chart, 0);
        EXPECT_TRUE(has(mode)) << mode;
    }
    EXPECT_TRUE(has("\"drive\":false"));
    EXPECT_TRUE(has("\"section\":\"on\""));
    EXPECT_TRUE(has("\"theme\":\"normal\""));
    EXPECT_TRUE(has("\"truthTitle\":\"Exact motion\""));
    lab.stepSetting(SettingId::drive, 0);
    lab.stepSetting(SettingId::section, 0);
    EXPECT_TRUE(has("\"drive\":true"));
    EXPECT_TRUE(has("\"section\":\"alone\""));
    lab.stepSetting(SettingId::section, 0);
    EXPECT_TRUE(has("\"section\":\"off\""));
    lab.stepSetting(SettingId::theme, 0);
    EXPECT_TRUE(has("\"theme\":\"high-contrast\""));
    EXPECT_TRUE(has("\"truthTitle\":\"Reference\""));
    EXPECT_EQ(field(pagestate::json(lab), "damping"), lab.params().damping);
    EXPECT_GT(lab.params().damping, 0.0);

    const auto points = [&] { return lab.ensemble().cloud().points(); };
    EXPECT_TRUE(has("\"cloud\":false"));
    EXPECT_EQ(field(pagestate::json(lab), "cloudPoints"), 0.0);
    lab.stepSetting(SettingId::cloud, 0);
    EXPECT_TRUE(has("\"cloud\":true"));
    EXPECT_EQ(field(pagestate::json(lab), "cloudPoints"), AreaCloud::size);
    lab.set(SettingId::stepSize, setting(SettingId::stepSize).low);
    EXPECT_EQ(field(pagestate::json(lab), "cloudPoints"), points());
    EXPECT_LT(points(), AreaCloud::size);
}

TEST(PageState, NumbersReadBackExactly)
{
    LabModel lab;
    lab.stepSetting(SettingId::stepSize, -1);
    lab.stepSetting(SettingId::speed, +1);
    lab.stepSetting(SettingId::amplitude, -1);
    lab.stepSetting(SettingId::amplitude, -1);
    lab.setPaused(true);
    for (int i = 0; i < 7; ++i)
        lab.stepOnce();
    lab.setPaused(false);
    const std::string json = pagestate::json(lab);
    EXPECT_EQ(field(json, "h"), lab.settings().stepSize);
    EXPECT_EQ(field(json, "speed"), lab.settings().speed);
    EXPECT_EQ(field(json, "theta0"), lab.startAngleDegrees());
    EXPECT_EQ(field(json, "amplitude"), lab.startAmplitude().degrees);
    EXPECT_EQ(field(json, "gravity"), lab.params().gravity);
    EXPECT_EQ(field(json, "length"), lab.params().length);
    EXPECT_EQ(field(json, "time"), lab.ensemble().time());
    EXPECT_EQ(field(json, "hMin"), setting(SettingId::stepSize).low);
    EXPECT_EQ(field(json, "lengthMax"), setting(SettingId::length).high);
    EXPECT_NE(json.find("\"paused\":false"), std::string::npos);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

// The page's numbers table: the panel's rows, their texts exactly as the panel writes them, in
// the methods' order with the exact motion last (a run that blew up: LabMethodFilesTest). The
// headings follow the truth (the reference's with friction on).
TEST(PageState, NumbersTableIsThePanelsRowsAsText)
{
    LabModel lab;
    lab.setShown(Method::Verlet, true);
    lab.setPaused(true);
    for (int i = 0; i < 40; ++i)
        lab.stepOnce();
    const std::vector<tablecells::Row> rows = tablecells::rows(lab);
    ASSERT_EQ(rows.size(), lab.shownMethods().size() + 1);
    const std::string json = pagestate::json(lab);
    size_t from = json.find("\"numbers\":{\"headings\":[\"theta (rad)\",\"omega (rad/s)\",\"E (J)\",\"dE/E0\"");
    ASSERT_NE(from, std::string::npos) << json;
    for (const tablecells::Row& row : rows) {
        std::string cells;
        for (const std::string& c : row.cells)
            cells += (cells.empty() ? "\"" : ",\"") + c + "\"";
        const std::string entry = "{\"title\":\"" + row.name + "\"";
        const size_t at = json.find(entry, from);
        ASSERT_NE(at, std::string::npos) << row.name << " missing or out of order";
        EXPECT_EQ(json.find("\"cells\":[" + cells + "]", at), json.find("\"cells\":", at)) << row.name;
        from = at + 1;
    }
    EXPECT_TRUE(rows.back().truth);
    EXPECT_EQ(rows.back().name, "Exact motion");

    // The texts are the state's: theta to four decimals, and the truth's own error nothing.
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const PendulumState& s = lab.ensemble().state(lab.shownMethods()[r]);
        // four decimals written: half a unit of the last one apart at most
        EXPECT_NEAR(std::strtod(rows[r].cells[0].c_str(), nullptr), wrapTheta(s.angle), 0.5e-4) << rows[r].name;
        EXPECT_NEAR(std::strtod(rows[r].cells[1].c_str(), nullptr), s.angularVelocity, 0.5e-4) << rows[r].name;
    }
    EXPECT_EQ(rows.back().cells[4], "0");

    const double restarts = field(pagestate::json(lab), "generation");
    ASSERT_TRUE(lab.set(SettingId::friction, 0.2));
    EXPECT_EQ(field(pagestate::json(lab), "generation"), restarts + 1) << "friction restarts the runs";
    EXPECT_NE(pagestate::json(lab).find("\"dE/E0 ref\",\"theta - ref\""), std::string::npos);
    EXPECT_EQ(tablecells::rows(lab).back().name, "Reference");
}

TEST(PageState, SettingsTakeEffectAndRestart)
{
    LabModel lab;
    lab.setPaused(true);
    lab.stepOnce();
    ASSERT_TRUE(pagestate::set(lab, "theta0", 150.0));
    EXPECT_DOUBLE_EQ(lab.startAngleDegrees(), 150.0);
    EXPECT_EQ(lab.ensemble().time(), 0.0);

    ASSERT_TRUE(pagestate::set(lab, "amplitude", 20.0));
    EXPECT_DOUBLE_EQ(lab.startAmplitude().degrees, 20.0);

    const Planet& mars = planets()[2];
    ASSERT_TRUE(pagestate::set(lab, "gravity", mars.gravity));
    EXPECT_STREQ(lab.planet().name, mars.name);

    ASSERT_TRUE(pagestate::set(lab, "length", 8.5));
    EXPECT_DOUBLE_EQ(lab.params().length, 8.5);
}

TEST(PageState, RefusedSettingsLeaveTheLabAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double value;
    } refused[] = {
        {"theta0", 180.0},   // balanced on top
        {"theta0", 0.5},     // within a degree of the top
        {"theta0", nan},
        {"amplitude", 0.0},
        {"amplitude", 179.5},
        {"gravity", 5.0},    // no planet has it
        {"length", 1.5},     // below the range
        {"length", 10.5},    // above it
        {"length", 6.3},     // not a half unit
        {"mass", 1.0},       // no such setting
        {"h", 0.03},         // not a power of two of the least
        {"drive", 0.5},      // a toggle is 0 or 1
        {"friction", 0.1},   // not one of its values
        {"methods", 1.0},    // the method set is no number
    };
    for (const auto& r : refused) {
        LabModel lab;
        lab.setPaused(true);
        lab.stepOnce();
        const std::string before = pagestate::json(lab);
        EXPECT_FALSE(pagestate::set(lab, r.name, r.value)) << r.name << " " << r.value;
        EXPECT_EQ(pagestate::json(lab), before) << r.name << " " << r.value;
    }
}

}  // namespace
