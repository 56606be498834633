// pendulum-lab: the integrators side by side on the demonstration's engine.
#include "engine/Engine.h"
#include "engine/shared/DataFiles.h"
#include "engine/shared/EngineState.h"
#include "lab/gl/LabText.h"
#include "lab/model/Experiment.h"
#include "lab/model/ExperimentLink.h"
#include "lab/present/KeyTable.h"
#include "lab/scene/LabController.h"
#include "lab/scene/LabScene.h"
#include "lab/app/PageControls.h"
#include "lab/model/LabModel.h"
#include "lab/platform/QuietStartup.h"
#include "lab/platform/StillPicture.h"

#include "output/OutputFile.h"
#include "pendulum/MethodFile.h"

#include <CLI/CLI.hpp>
#include <GL/freeglut.h>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>


namespace {

// What the lab starts in: an experiment (from a file, a link or the defaults), and why a link was
// not taken ("" when it was, or there was none).
struct Start {
    Experiment experiment = defaultExperiment();
    std::string linkProblem;
};

int runLab(bool fullScreen, char* programName, const Start& start);

// A file named as the source tree and the package hold it beside the data ("lessons/chaos.toml")
// is found there from any working directory that has no such file of its own.
std::string besideTheData(const std::string& path)
{
    if (path.empty() || path[0] == '/' || access(path.c_str(), F_OK) == 0)
        return path;
    const std::string installed = datafiles::dataFile(path);
    return access(installed.c_str(), F_OK) == 0 ? installed : path;
}

int usageError(const std::string& what)
{
    std::cerr << "pendulum-lab: " << what << "\nRun with --help for more information." << std::endl;
    return 2;
}

// Help or version on standard output, through stdio so that a failed write is caught with its
// reason when it is flushed: status 1 when it could not be written.
int printed(const CLI::App& app, const CLI::Error& e)
{
    std::ostringstream text;
    const int status = app.exit(e, text, text);
    std::fputs(text.str().c_str(), stdout);
    const std::string lost = finishStandardOutput();
    if (status != 0 || lost.empty())
        return status;
    std::cerr << "pendulum-lab: cannot write to standard output: " << lost << std::endl;
    return 1;
}

int labMain(int argc, char** argv)
{
    CLI::App app{"pendulum-lab: several integrators of the pendulum side by side against the exact "
                 "motion, with their energy error, phase portrait and numbers. Press h in the "
                 "window for the keys."};
    app.name("pendulum-lab");
    bool fullScreen = false;
    bool keys = false;
    std::vector<std::string> methodFiles;
    std::string experimentFile;
    std::string link;
    app.add_flag("--fullscreen", fullScreen, "Run in a full-screen window");
    app.add_option("--experiment", experimentFile,
                   "Start in the experiment of this file (TOML: the settings, the methods shown and methods "
                   "from files), such as one of the lessons; key X writes the current one")
        ->type_name("FILE");
    app.add_option("--link", link,
                   "Start in the setup of a link: what follows '#' in the lab page's address (after "
                   "--experiment when both are given); a link that cannot be read is left out, and the "
                   "lab says why")
        ->type_name("TEXT");
    app.add_flag("--keys", keys, "Print the keys as a Markdown table and exit");
    app.add_option("--method-file", methodFiles,
                   "Show a method of your own from a TOML file beside the built-ins (one method a file; "
                   "repeat the option for more, up to 8)")
        ->type_name("FILE")
        ->allow_extra_args(false);
    app.set_version_flag("--version", std::string("pendulum-lab ") + LAB_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return printed(app, e);
    } catch (const CLI::CallForVersion& e) {
        return printed(app, e);
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }

    // Before any window: a bad file is a usage error, as in the study tool, and the methods are
    // in the registry, shown from the start, when the lab is built (their keys in --keys too).
    for (const std::string& file : methodFiles) {
        const MethodFileResult read = readMethodFile(file);
        std::string problem = read.error;
        if (read.ok()) {
            const std::string refused = LabModel::registerMethod(read.definition);
            if (!refused.empty()) {
                problem = file;
                problem += ":" + std::to_string(read.nameLine) + ": ";
                problem += refused;
            }
        }
        if (!problem.empty())
            return usageError((read.unreadable ? "--method-file: " : "") + problem);
        for (const std::string& warning : read.warnings)
            std::cerr << "pendulum-lab: " << warning << std::endl;
    }

    if (keys) {
        std::fputs(keyTableMarkdown(commands()).c_str(), stdout);
        const std::string lost = finishStandardOutput();
        if (lost.empty())
            return 0;
        std::cerr << "pendulum-lab: cannot write to standard output: " << lost << std::endl;
        return 1;
    }

    // Before any window: the room's textures and the platform mesh come from the data folder,
    // wherever the lab is started (its exports go to the working directory).
    if (!datafiles::useDataFolder("pendulum-lab"))
        return 1;
    const std::string glyphs = labtext::load();
    if (!glyphs.empty()) {
        std::cerr << "pendulum-lab: " << glyphs << std::endl;
        return 1;
    }

    Start start;
    if (!experimentFile.empty()) {
        const ExperimentRead read = readExperimentFile(besideTheData(experimentFile));
        if (!read.ok())
            return usageError(read.unreadable ? "--experiment: " + read.error : read.error);
        for (const std::string& warning : read.warnings)
            std::cerr << "pendulum-lab: " << warning << std::endl;
        start.experiment = read.experiment;
    }
    if (!link.empty()) {
        const ExperimentRead read = parseExperimentLink(link);
        if (read.ok()) {
            // the file's title and texts stay: a link carries the setup
            start.experiment.settings = read.experiment.settings;
            start.experiment.shown = read.experiment.shown;
            start.experiment.methods = read.experiment.methods;
        } else {
            start.linkProblem = read.error + (experimentFile.empty() ? "; the lab starts from its defaults"
                                                                      : "; the lab starts in its experiment");
            std::cerr << "pendulum-lab: " << start.linkProblem << std::endl;
        }
    }

    return runLab(fullScreen, argv[0], start);
}

int runLab(bool fullScreen, char* programName, const Start& start)
{
    std::srand(0);
    // GLUT sees the program's name only: the options above are the lab's.
    int glutArgc = 1;
    char* glutArgv[] = {programName, nullptr};
    constexpr int width = 1024, height = 720;
    // The engine reports its start-up on standard output; the lab's console stays for its
    // exports and errors. The first tick ends the quiet.
    static QuietStartup quiet;
    quiet.begin();
    Engine* engine = Engine::instanceInWindow(&glutArgc, glutArgv, width, height, "Pendulum lab");
    LabScene* scene = nullptr;
    if (fullScreen) {
        glutFullScreen();
        // the panels are laid out for the screen they will fill
        scene = &buildLabScene(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    } else {
        scene = &buildLabScene(width, height);
    }
    // the lab starts without the coordinate axes across its picture (o shows them)
    showAxes = 0;
    // in its experiment before its first frame
    const std::string refused = applyExperiment(start.experiment, scene->model);
    if (!refused.empty())
        return usageError("--experiment: " + refused);
    if (!start.linkProblem.empty())
        scene->model.say(start.linkProblem, true);
    attachPageControls(*scene, start.experiment, start.linkProblem);
    scene->controller->started = [] { quiet.end(); };
    const LabController* controller = scene->controller;
    stillpicture::install([controller] { return controller->pictureHoldsStill(); },
                          [scene](int x, int y, int notches) { wheelOver(*scene, x, y, notches); });
    engine->run();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A closed pipe on standard output is a write error to report, not a signal to die of.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return labMain(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "pendulum-lab: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "pendulum-lab: unexpected failure" << std::endl;
    }
    return 1;
}
