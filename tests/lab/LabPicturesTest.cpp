// The lab's whole picture for a table of states, compared pixel for pixel with the pictures kept in
// tests/lab/pictures/. Each state is reached through the lab's keys only (paused at once, then a
// number of single steps with '.'), so a change inside the lab that keeps what it shows keeps these
// pictures exactly; a change that is meant to show something new retakes them (`--take`, see
// tools/lab-picture-baselines.sh) in the same commit.
//
// Every case runs in a process of its own (this binary with --take), so that each starts from the
// lab's defaults in a window of its own size; the test runs under a virtual X server large enough
// for a 1920 x 1080 window (see CMakeLists.txt). Nothing in a picture depends on the clock: the lab
// is paused before its first frame, the sky dome is held at one angle and the frame-rate line stays
// empty.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/shared/EngineState.h"
#include "lab/model/LabModel.h"
#include "lab/scene/LabScene.h"
#include "objects/Universe.h"
#include "pendulum/MethodFile.h"
#include "tests/support/ChildProcess.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* name;  // also the picture's file name
    int width, height;
    const char* keys;  // pressed in order after the pause; '.' steps once
    int steps;         // single steps after the keys
    const char* methodFiles = "";  // read before the lab is built, as --method-file does; from the
                                   // project's root, separated by spaces
};

// clang-format off
const Case cases[] = {
    {"start",                   1024, 720,  "",             150},
    {"every-method",            1024, 720,  "flajku",       500},
    {"drive-section",           1024, 720,  "n",           5000},
    {"section-alone",           1024, 720,  "nP",          5000},
    {"friction",                1024, 720,  "dd",          1000},
    {"cloud",                   1024, 720,  "A",            500},
    {"chart-angle",             1024, 720,  "flajkuC",      800},
    {"chart-angle-error",       1024, 720,  "flajkuCC",     800},
    {"log-scale",               1024, 720,  "flajkuy",     1500},
    {"help",                    1024, 720,  "h",             50},
    {"high-contrast",           1024, 720,  "flajkuH",      500},
    {"small-800x600",           800, 600,   "flajku",       500},
    {"large-1920x1080",         1920, 1080, "flajku",       500},
    {"small-640x480",           640, 480,   "flajku",       500},
    {"upright-360x640",         360, 640,   "",             150},
    {"upright-numbers-390x844", 390, 844,   "flajkuVVV",    500},
    {"larger-text",             1024, 720,  "flajku>>",     500},
    {"chart-alone-1920x1080",   1920, 1080, "flajkuyV",    1500},
    {"stability",               1024, 720,  "flajkuS",      300},
    // h doubled to 2.56 s: past Verlet's and semi-implicit Euler's stable step, within RK4's
    {"stability-large-h",       1024, 720,  "S]]]]]]]",       0},
    {"method-files",            1024, 720,  "",             500,
     "methods/heun.toml methods/gauss-legendre2.toml methods/pefrl.toml"},
    {"blew-up",                 1024, 720,  "xC",           100, "tests/lab/methods/blows-up.toml"},
};
// clang-format on

const Case* caseNamed(const std::string& name)
{
    for (const Case& c : cases)
        if (name == c.name)
            return &c;
    return nullptr;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top
};

bool writePicture(const std::string& path, const Picture& p)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y)
        png_write_row(png, &p.rgb[static_cast<size_t>(y) * static_cast<size_t>(p.width) * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

bool readPicture(const std::string& path, Picture& p)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// What the X server shows in the window, as the lab's own screenshots see it.
bool readWindow(Picture& p)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    XWindowAttributes attributes{};
    for (int i = 0; i < 1000; ++i) {
        XGetWindowAttributes(display, window, &attributes);
        if (attributes.map_state == IsViewable)
            break;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(windowWidth),
                              static_cast<unsigned>(windowHeight), AllPlanes, ZPixmap);
    if (!image)
        return false;
    p.width = image->width;
    p.height = image->height;
    p.rgb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    size_t i = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long px = XGetPixel(image, x, y);
            p.rgb[i++] = static_cast<unsigned char>((px & image->red_mask) >> 16);
            p.rgb[i++] = static_cast<unsigned char>((px & image->green_mask) >> 8);
            p.rgb[i++] = static_cast<unsigned char>(px & image->blue_mask);
        }
    XDestroyImage(image);
    return true;
}

void drawFrame()
{
    // the frame-rate line stays as it started (empty), the dome where it started
    fpsWindowStart = lastFrameTime = glutGet(GLUT_ELAPSED_TIME);
    domeAngle = 0.0;
    onDisplay();
    glFinish();
}

std::string source(const std::string& relative)
{
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// The case's method files into the registry, as the lab's command line reads them.
bool readMethodFiles(const Case& c)
{
    std::istringstream files(c.methodFiles);
    std::string file;
    while (files >> file) {
        const MethodFileResult read = readMethodFile(source(file));
        const std::string problem = read.ok() ? LabModel::registerMethod(read.definition) : read.error;
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return false;
        }
    }
    return true;
}

// The --take mode: one case's picture into `path`. Exit status 0 when written.
int take(const Case& c, const std::string& path, char* program)
{
    std::srand(0);
    if (!readMethodFiles(c))
        return 1;
    int argc = 1;
    char* argv[] = {program, nullptr};
    Engine::instanceInWindow(&argc, argv, c.width, c.height, "Pendulum lab");
    glutPositionWindow(0, 0);
    for (int i = 0; i < 500 && (windowWidth != c.width || windowHeight != c.height); ++i) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (windowWidth != c.width || windowHeight != c.height) {
        std::fprintf(stderr, "the window is %dx%d, not %dx%d\n", windowWidth, windowHeight, c.width,
                     c.height);
        return 1;
    }
    buildLabScene(c.width, c.height);
    showAxes = 0;
    onKeyboard(' ', 0, 0);  // paused before anything moves
    for (const char* k = c.keys; *k; ++k)
        onKeyboard(static_cast<unsigned char>(*k), 0, 0);
    for (int i = 0; i < c.steps; ++i)
        onKeyboard('.', 0, 0);
    // The panels take the window's layout in their first frame.
    drawFrame();
    drawFrame();
    Picture p;
    if (!readWindow(p) || !writePicture(path, p)) {
        std::fprintf(stderr, "cannot read the window or write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

std::string self;

std::string outputFolder()
{
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    const std::string dir = std::string(build ? build : "/tmp") + "/lab-pictures";
    mkdir(dir.c_str(), 0755);
    return dir;
}

class LabPictures : public ::testing::TestWithParam<Case> {};

TEST_P(LabPictures, SameAsTheKeptPicture)
{
    const Case& c = GetParam();
    const std::string taken = outputFolder() + "/" + c.name + ".png";
    std::remove(taken.c_str());
    const std::string log = taken + ".log";
    const int status = std::system(("timeout 300 '" + self + "' --take " + c.name + " '" + taken + "' >'" +
                                    log + "' 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "taking the picture failed: " << testsupport::shellOutput("cat '" + log + "'");

    Picture kept, now;
    ASSERT_TRUE(readPicture(source("tests/lab/pictures/") + c.name + ".png", kept))
        << "no kept picture for " << c.name << ": take it with tools/lab-picture-baselines.sh";
    ASSERT_TRUE(readPicture(taken, now));
    ASSERT_EQ(now.width, kept.width);
    ASSERT_EQ(now.height, kept.height);

    // Byte for byte: the same GL (Mesa's software rasteriser) draws the same pixels for the same
    // calls. Where they differ the test names how many and where, and leaves the new picture in
    // the build folder beside the kept one's name.
    long differing = 0;
    int x0 = now.width, y0 = now.height, x1 = -1, y1 = -1;
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(now.width) + static_cast<size_t>(x)) * 3;
            if (std::memcmp(&now.rgb[i], &kept.rgb[i], 3) != 0) {
                ++differing;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    EXPECT_EQ(differing, 0) << c.name << ": pixels differ within x " << x0 << ".." << x1 << ", y "
                            << y0 << ".." << y1 << " (from the top); the new picture is " << taken;
}

INSTANTIATE_TEST_SUITE_P(States, LabPictures, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

}  // namespace

int main(int argc, char** argv)
{
    // --take NAME FILE: one picture (the test's own children, and the baselines' script)
    // --list: the cases' names
    if (argc == 4 && std::strcmp(argv[1], "--take") == 0) {
        const Case* c = caseNamed(argv[2]);
        if (!c) {
            std::fprintf(stderr, "no case %s\n", argv[2]);
            return 2;
        }
        return take(*c, argv[3], argv[0]);
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Case& c : cases)
            std::printf("%s\n", c.name);
        return 0;
    }
    self = argv[0];
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
