// pendulum-study in-process: the command line from the one list of sub-commands, and the tables
// and plots read back from what runStudy writes (the plots' SVG text, not only their size).
#include "pendulum/LinePattern.h"
#include "pendulum/Methods.h"
#include "study/Progress.h"
#include "study/Study.h"
#include "study/StudyCommands.h"
#include "study/SvgWriter.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

std::string contents(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

// Runs the tool in-process; `terminal` and `clock` play the program's standard error and time.
Ran study(const std::vector<std::string>& words, bool terminal = false, const ProgressClock& clock = {})
{
    std::vector<const char*> argv{"pendulum-study"};
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Ran r;
    r.status = runStudy(static_cast<int>(argv.size()), argv.data(), {out, err, terminal, clock});
    r.out = contents(out);
    r.err = contents(err);
    return r;
}

// The parts of a plot the tests read: polylines (stroke, points), circles (fill, centre), texts
// and the plot areas' clip rectangles.
struct Point {
    double x, y;
};
struct Polyline {
    std::string stroke;
    std::vector<Point> points;
    std::string dashes;  // stroke-dasharray, "" for a solid line
};
struct Box {
    double x, y, w, h;
    bool holds(const Point& p) const { return p.x >= x - 0.01 && p.x <= x + w + 0.01 && p.y >= y - 0.01 && p.y <= y + h + 0.01; }
};
struct Svg {
    std::vector<Polyline> lines;
    std::vector<std::pair<std::string, Point>> circles;
    std::vector<std::pair<std::string, size_t>> polygons;  // fill and corners
    std::vector<std::string> texts;
    std::vector<Box> plotAreas;

    bool says(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
    std::vector<const Polyline*> linesIn(const std::string& colour) const
    {
        std::vector<const Polyline*> found;
        for (const Polyline& l : lines)
            if (l.stroke == colour)
                found.push_back(&l);
        return found;
    }
};

// The value of attribute `name` in the element that starts at `at` ("" when it has none).
std::string attribute(const std::string& text, size_t at, const std::string& name)
{
    const size_t end = text.find('>', at);
    const size_t key = text.find(" " + name + "=\"", at);
    if (key == std::string::npos || key > end)
        return "";
    const size_t start = key + name.size() + 3;
    return text.substr(start, text.find('"', start) - start);
}

// Every element of a kind: the offsets where "<tag " starts.
std::vector<size_t> elements(const std::string& text, const std::string& tag)
{
    std::vector<size_t> found;
    for (size_t at = text.find("<" + tag + " "); at != std::string::npos; at = text.find("<" + tag + " ", at + 1))
        found.push_back(at);
    return found;
}

Svg parse(const std::string& text)
{
    Svg svg;
    for (size_t at : elements(text, "polyline")) {
        Polyline l{attribute(text, at, "stroke"), {}, attribute(text, at, "stroke-dasharray")};
        std::istringstream points(attribute(text, at, "points"));
        for (std::string pair; points >> pair;) {
            const size_t comma = pair.find(',');
            l.points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
        }
        svg.lines.push_back(l);
    }
    for (size_t at : elements(text, "circle"))
        svg.circles.push_back({attribute(text, at, "fill"),
                               {std::stod(attribute(text, at, "cx")), std::stod(attribute(text, at, "cy"))}});
    for (size_t at : elements(text, "polygon")) {
        std::istringstream corners(attribute(text, at, "points"));
        size_t n = 0;
        for (std::string pair; corners >> pair;)
            ++n;
        svg.polygons.push_back({attribute(text, at, "fill"), n});
    }
    for (size_t at : elements(text, "text")) {
        const size_t start = text.find('>', at) + 1;
        svg.texts.push_back(text.substr(start, text.find("</text>", start) - start));
    }
    for (size_t at : elements(text, "clipPath")) {
        const size_t rect = text.find("<rect ", at);
        svg.plotAreas.push_back({std::stod(attribute(text, rect, "x")), std::stod(attribute(text, rect, "y")),
                                 std::stod(attribute(text, rect, "width")), std::stod(attribute(text, rect, "height"))});
    }
    return svg;
}

// The help, the sub-commands and the message for an unknown one all come from the one list.
TEST(StudyCore, SubCommandsComeFromTheOneList)
{
    std::vector<std::string> names;
    CLI::App scratch;
    for (DefineSubCommand define : studySubCommands())
        names.push_back(define(scratch).app->get_name());
    ASSERT_GE(names.size(), 6u);

    const Ran help = study({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    const Ran unknown = study({"wobble"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(help.out.find("  " + name), std::string::npos);
        EXPECT_NE(unknown.err.find(name), std::string::npos) << unknown.err;
        const Ran own = study({name, "--help"});
        EXPECT_EQ(own.status, 0);
        EXPECT_NE(own.out.find("pendulum-study " + name), std::string::npos) << own.out;
        // a usage error names the sub-command it belongs to and where its usage is described
        const Ran wrong = study({name, "--frobnicate"});
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.out, "");
        EXPECT_EQ(wrong.err.rfind("pendulum-study " + name + ": ", 0), 0u) << wrong.err;
        EXPECT_NE(wrong.err.find("Run 'pendulum-study " + name + " --help' for the options.\n"), std::string::npos);
    }
}

// drift's plot: with several methods the largest error so far on a log axis, one line per method
// in its colour and its title in the legend; with one method its signed error. The points lie in
// the plot area: the axis is fitted to the data, not cut by the clip.
TEST(StudyCore, DriftPlotDrawsEachMethodInItsColourInsideThePlot)
{
    ScratchFolder dir("study-core");
    const std::string path = dir / "drift.svg";
    const Ran all = study({"drift", "--steps", "2000", "--svg", path});
    ASSERT_EQ(all.status, 0) << all.err;
    const Svg svg = parse(readFile(path));
    ASSERT_EQ(svg.plotAreas.size(), 1u);
    EXPECT_TRUE(svg.says("Energy error, h = 0.02 s, amplitude 45°, 40 s")) << readFile(path).substr(0, 600);
    EXPECT_TRUE(svg.says("largest |E − E₀| / E₀ so far"));
    EXPECT_TRUE(svg.says("time t (s)"));
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(svg.says(m.title));
        const std::vector<const Polyline*> lines = svg.linesIn(svgColour(m.colour));
        ASSERT_FALSE(lines.empty());
        const Polyline& data = **std::max_element(lines.begin(), lines.end(), [](auto* a, auto* b) {
            return a->points.size() < b->points.size();
        });
        EXPECT_GT(data.points.size(), 100u);
        EXPECT_LE(data.points.size(), 2u * 1500u);  // thinned to the extremes per column
        // the log axis starts at the errors after the first hundredth of the run: the first
        // steps' round-off may lie below it
        const Box& area = svg.plotAreas[0];
        for (const Point& p : data.points) {
            if (p.x > area.x + area.w / 100.0 + 1.0) {
                ASSERT_TRUE(area.holds(p)) << p.x << ", " << p.y;
            }
        }
    }

    const Ran one = study({"drift", "--method", "euler", "--steps", "2000", "--amplitude", "10", "--svg", path});
    ASSERT_EQ(one.status, 0) << one.err;
    const Svg single = parse(readFile(path));
    EXPECT_TRUE(single.says("relative energy error (E − E₀) / E₀"));
    EXPECT_TRUE(single.says("Energy error, h = 0.02 s, amplitude 10°, 40 s"));
    const std::vector<const Polyline*> euler = single.linesIn(svgColour(methodInfo(Method::Euler).colour));
    ASSERT_FALSE(euler.empty());
    // semi-implicit Euler's error swings both ways: its line goes above and below its middle
    double top = 1e9, bottom = -1e9;
    for (const Point& p : euler.front()->points) {
        ASSERT_TRUE(single.plotAreas[0].holds(p));
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_GT(bottom - top, 0.5 * single.plotAreas[0].h);
}

// Every method's line is drawn in its pattern, the plot's as the lab's: its dashes at the lengths
// of LinePattern.h for a line 2.5 pixels wide, and its marks along it, in its legend too: circles,
// or polygons of three or four corners.
TEST(StudyCore, EachMethodsLineCarriesItsPattern)
{
    ScratchFolder dir("study-core");
    const std::string path = dir / "drift.svg";
    const Ran r = study({"drift", "--steps", "1500", "--svg", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const Svg svg = parse(readFile(path));
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const std::string colour = svgColour(m.colour);
        const std::vector<const Polyline*> lines = svg.linesIn(colour);
        ASSERT_FALSE(lines.empty());
        const DashLengths d = dashLengths(m.pattern.dash);
        std::string expected;
        if (d.period() > 0.0f) {
            char text[64];
            // scaled by 2.5 / 2, as the lab scales them by its width
            std::snprintf(text, sizeof text, d.on2 > 0.0f ? "%g %g %g %g" : "%g %g", d.on * 1.25, d.off * 1.25,
                          d.on2 * 1.25, d.off2 * 1.25);
            expected = text;
        }
        for (const Polyline* l : lines)
            EXPECT_EQ(l->dashes, expected) << "the line and its legend's sample";
        size_t marks = 0;
        if (m.pattern.mark == Mark::circle)
            marks = static_cast<size_t>(std::count_if(svg.circles.begin(), svg.circles.end(),
                                                      [&](const auto& c) { return c.first == colour; }));
        else
            for (const auto& [fill, corners] : svg.polygons)
                if (fill == colour) {
                    EXPECT_EQ(corners, m.pattern.mark == Mark::triangle ? 3u : 4u);
                    ++marks;
                }
        if (m.pattern.mark == Mark::none) {
            EXPECT_EQ(marks, 0u);
        } else {
            // along a line across the plot, a mark every 70 pixels, and one in the legend
            EXPECT_GE(marks, 6u);
        }
    }
}

// period's plot: against the amplitude, the exact curve rising with it (up is smaller y), one
// marker per amplitude measured, at the exact curve's height where the exact motion measures.
TEST(StudyCore, PeriodPlotRisesWithTheAmplitude)
{
    ScratchFolder dir("study-core");
    const std::string path = dir / "period.svg";
    const Ran r = study({"period", "--amplitude", "20,60,100,140", "--svg", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const Svg svg = parse(readFile(path));
    EXPECT_TRUE(svg.says("Period against the amplitude"));
    EXPECT_TRUE(svg.says("amplitude from the hanging position (°)"));
    const std::vector<const Polyline*> exact = svg.linesIn(svgColour(exactMotionColour));
    ASSERT_EQ(exact.size(), 1u);
    const std::vector<Point>& curve = exact.front()->points;
    ASSERT_GT(curve.size(), 100u);
    for (size_t i = 1; i < curve.size(); ++i) {
        EXPECT_GT(curve[i].x, curve[i - 1].x);
        EXPECT_LE(curve[i].y, curve[i - 1].y + 1e-9) << "at x = " << curve[i].x;
    }
    std::vector<Point> markers;
    for (const auto& [fill, centre] : svg.circles)
        if (fill == "#555555" && svg.plotAreas[0].holds(centre))
            markers.push_back(centre);
    ASSERT_EQ(markers.size(), 4u);
    for (const Point& m : markers) {
        // the exact curve at the marker's x, between its two nearest points
        const auto after = std::lower_bound(curve.begin(), curve.end(), m.x,
                                            [](const Point& p, double x) { return p.x < x; });
        ASSERT_TRUE(after != curve.begin() && after != curve.end());
        const Point& a = *(after - 1);
        const Point& b = *after;
        const double y = a.y + (b.y - a.y) * (m.x - a.x) / (b.x - a.x);
        EXPECT_NEAR(m.y, y, 1.0) << "marker at x = " << m.x;
    }
}

// convergence's plot: the fixed steps and Dormand-Prince's tolerances stacked, reference slopes
// 1, 2 and 4 labelled, each fixed-step method a line of markers in its colour.
TEST(StudyCore, ConvergencePlotStacksStepsAndTolerances)
{
    ScratchFolder dir("study-core");
    const std::string path = dir / "convergence.svg";
    const Ran r = study({"convergence", "--halvings", "4", "--svg", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(path);
    const Svg svg = parse(text);
    EXPECT_EQ(svg.plotAreas.size(), 2u);
    EXPECT_NE(text.find("height=\"1200.00\""), std::string::npos);
    for (const char* label : {"slope 1", "slope 2", "slope 4", "slopes 1, 2 and 4", "error = tolerance",
                              "step h (s)", "tolerance (relative and absolute)"})
        EXPECT_TRUE(svg.says(label)) << label;
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        const std::vector<const Polyline*> lines = svg.linesIn(svgColour(m.colour));
        ASSERT_FALSE(lines.empty());
        // five steps (or tolerances): h0 and four halvings, each a point
        EXPECT_EQ(lines.front()->points.size(), 5u);
    }
}

// With friction or the drive there is no exact motion: every plot says "reference" where it
// would say "exact", and its title names b, A and Omega on a line of its own. (The area plot's
// exact flow is exact: its e^(-b t) is known.)
TEST(StudyCore, PlotsWithFrictionOrDriveSayReference)
{
    ScratchFolder dir("study-core");
    const std::string path = dir / "plot.svg";
    const std::vector<std::string> forces = {"--damping", "0.2", "--drive-amplitude", "1", "--drive-frequency", "1.5"};
    const std::string named = "friction b = 0.2 1/s, drive A = 1 rad/s², Ω = 1.5 rad/s";
    struct Case {
        std::vector<std::string> words;
        size_t charts;
        const char* yLabel;  // "" where the plot has no angle error
    } cases[] = {
        {{"convergence", "--halvings", "2"}, 2, "error |θ − θ reference| (rad)"},
        {{"work", "--halvings", "2"}, 1, "error |θ − θ reference| (rad)"},
        {{"drift", "--steps", "500"}, 1, ""},
        {{"area", "--steps", "500"}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        std::vector<std::string> words = c.words;
        words.insert(words.end(), forces.begin(), forces.end());
        words.insert(words.end(), {"--svg", path});
        const Ran r = study(words);
        ASSERT_EQ(r.status, 0) << r.err;
        const Svg svg = parse(readFile(path));
        EXPECT_EQ(std::count(svg.texts.begin(), svg.texts.end(), named), static_cast<long>(c.charts));
        if (*c.yLabel) {
            EXPECT_TRUE(svg.says(c.yLabel));
        }
        for (const std::string& text : svg.texts) {
            if (text.find("exact flow") == std::string::npos) {
                EXPECT_EQ(text.find("exact"), std::string::npos) << text;
            }
        }

        // without them: the exact motion, and no such line
        const Ran plain = study({c.words[0], c.words[1], c.words[2], "--svg", path});
        ASSERT_EQ(plain.status, 0) << plain.err;
        const Svg exact = parse(readFile(path));
        EXPECT_FALSE(exact.says(named));
        if (*c.yLabel) {
            EXPECT_TRUE(exact.says("error |θ − θ exact| (rad)"));
        }
    }
}

// A long run shows how far it has got on standard error when that is a terminal: one line written
// over itself and wiped at the end, the results as they are without it. A clock that moves a
// second at every look plays the long run; one that stands still, a quick run.
TEST(StudyCore, ALongRunShowsItsProgressOnATerminal)
{
    const std::vector<std::string> words = {"drift", "--method", "euler", "--steps", "20000"};
    const Ran quiet = study(words);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");

    double now = 0.0;
    const Ran watched = study(words, true, [&] { return now += 1.0; });
    ASSERT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(watched.out, quiet.out);
    ASSERT_EQ(watched.err.rfind("\rpendulum-study drift: ", 0), 0u) << watched.err;
    std::vector<std::string> shown;
    std::istringstream pieces(watched.err.substr(1));
    for (std::string piece; std::getline(pieces, piece, '\r');)
        shown.push_back(piece);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(watched.err.back(), '\r');
    // the last piece wipes the longest line with spaces; the ones before it say how far
    EXPECT_EQ(shown.back(), std::string(shown.back().size(), ' '));
    EXPECT_GE(shown.back().size(), shown.front().size());
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].rfind("pendulum-study drift: ", 0), 0u) << shown[i];
        EXPECT_NE(shown[i].find(" % after "), std::string::npos) << shown[i];
        EXPECT_EQ(shown[i].find('\n'), std::string::npos);
    }

    // a run that ends within the first seconds, or standard error that is not a terminal: nothing
    const Ran quick = study(words, true, [] { return 0.0; });
    EXPECT_EQ(quick.err, "");
    const Ran piped = study(words, false, [&] { return now += 1.0; });
    EXPECT_EQ(piped.err, "");
}

TEST(StudyCore, ProgressLineAndWhenItShows)
{
    EXPECT_EQ(progressText("drift", 0.37, 12.0), "pendulum-study drift: 37 % after 12 s, about 20 s left");
    EXPECT_EQ(progressText("run", 0.0, 3.0), "pendulum-study run: 0 % after 3 s");
    EXPECT_EQ(progressText("work", 0.999, 100.0), "pendulum-study work: 99 % after 100 s, about 0 s left");
    EXPECT_FALSE(progressDue(true, 1.9));
    EXPECT_TRUE(progressDue(true, 2.1));
    EXPECT_FALSE(progressDue(false, 100.0));
}

// run writes its CSV on the results' stream with "-", and nothing else there.
TEST(StudyCore, RunWritesItsCsvToTheResultsStream)
{
    const Ran r = study({"run", "--method", "verlet", "--steps", "25", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("t,method,h,theta,", 0), 0u);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 27);  // header, t = 0 and 25 steps
    EXPECT_EQ(r.out.find("method    "), std::string::npos);       // no summary mixed in
}

// A results stream whose reader goes away after the first `budget` bytes: every later write fails
// with EPIPE, and what the program still offered it is counted.
class VanishingReader {
public:
    explicit VanishingReader(size_t budget) : budget(budget)
    {
        cookie_io_functions_t io{};
        io.write = [](void* self, const char* data, size_t size) -> ssize_t {
            return static_cast<VanishingReader*>(self)->write(data, size);
        };
        stream = fopencookie(this, "w", io);
    }
    ~VanishingReader()
    {
        if (stream)
            std::fclose(stream);
    }
    VanishingReader(const VanishingReader&) = delete;
    VanishingReader& operator=(const VanishingReader&) = delete;

    std::FILE* stream = nullptr;
    std::string taken;
    size_t offeredAfterwards = 0;
    std::string afterwards;  // the first 64 kB of it

private:
    ssize_t write(const char* data, size_t size)
    {
        if (taken.size() >= budget) {
            offeredAfterwards += size;
            afterwards.append(data, std::min(size, (size_t{1} << 16) - std::min(afterwards.size(), size_t{1} << 16)));
            errno = EPIPE;
            return -1;
        }
        const size_t n = std::min(size, budget - taken.size());
        taken.append(data, n);
        return static_cast<ssize_t>(n);
    }
    size_t budget;
};

// Once its results can no longer be written, a sub-command stops at the next check instead of
// computing on for nobody, with status 1: run after the row that failed (a million steps would
// otherwise offer some 300 MB more), convergence and work after the table of the method that
// failed.
TEST(StudyCore, ResultsThatCannotBeWrittenStopTheRun)
{
    struct Case {
        std::vector<const char*> words;
        size_t budget;
        const char* notReached;  // text the run would have written had it gone on
    } cases[] = {
        {{"run", "--method", "rk4", "--steps", "1000000", "--csv", "-"}, 1000, nullptr},
        {{"convergence", "--halvings", "3"}, 10, "midpoint ("},
        {{"work", "--halvings", "3"}, 10, "midpoint ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        VanishingReader reader(c.budget);
        ASSERT_NE(reader.stream, nullptr);
        std::vector<const char*> argv{"pendulum-study"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        std::FILE* err = std::tmpfile();
        const int status = runStudy(static_cast<int>(argv.size()), argv.data(), {reader.stream, err});
        EXPECT_EQ(status, 1);
        EXPECT_EQ(contents(err), "");  // the stream's owner says why
        EXPECT_EQ(reader.taken.size(), c.budget);
        // no more than the buffer that found the reader gone
        EXPECT_LE(reader.offeredAfterwards, 2u * BUFSIZ) << reader.offeredAfterwards;
        if (c.notReached) {
            std::fflush(reader.stream);  // anything still held goes out now
            EXPECT_EQ((reader.taken + reader.afterwards).find(c.notReached), std::string::npos);
        }
    }
}

}  // namespace

namespace {

// analyse's plot: every Runge-Kutta method's stability region filled and outlined in its colour
// inside the square plot area, every splitting method's stable stretch a bar in its colour, and
// the pendulum's own stretch at the run's step, 2 h omega0 long on the imaginary axis, in black.
TEST(StudyCore, AnalysePlotDrawsTheRegionsInTheMethodsColours)
{
    ScratchFolder dir("study-core");
    const std::string path = dir / "regions.svg";
    const Ran r = study({"analyse", "--h", "1", "--svg", path});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(path);
    const Svg svg = parse(text);
    ASSERT_EQ(svg.plotAreas.size(), 1u);
    const Box& plot = svg.plotAreas[0];
    EXPECT_EQ(plot.w, plot.h);  // equal scales: a disc looks round
    for (const MethodInfo& m : allMethods()) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(svg.says(m.title));
        const std::string colour = svgColour(m.colour);
        if (m.scheme->kind == SchemeKind::RungeKutta) {
            // the fill and the outline, in its colour
            EXPECT_NE(text.find("\" fill=\"" + colour + "\" fill-opacity="), std::string::npos);
            EXPECT_NE(text.find("fill=\"none\" stroke=\"" + colour + "\""), std::string::npos);
        } else {
            EXPECT_NE(text.find("stroke=\"" + colour + "\" stroke-width=\"5.00\""), std::string::npos);
        }
    }
    // -1.5 Y to 0.5 Y across 600 pixels with Y = 3.5: h omega0 = 1.2787 at h = 1 s is 219 pixels
    // above and below the real axis
    const size_t at = text.find("stroke=\"#000000\" stroke-width=\"4.00\"");
    ASSERT_NE(at, std::string::npos);
    const size_t line = text.rfind("<line ", at);
    const double y1 = std::stod(attribute(text, line, "y1"));
    const double y2 = std::stod(attribute(text, line, "y2"));
    EXPECT_NEAR(y2 - y1, 2.0 * std::sqrt(9.81 / 6.0) * 600.0 / 7.0, 0.02);
    EXPECT_NEAR((y1 + y2) / 2, plot.y + plot.h / 2, 0.01);
}

}  // namespace
