// The folders' include graph runs one way: each folder (each layer of the lab) includes only what
// lies below it, as the table below has it; the demonstration's assembly in engine/ is the one
// place that reaches across the rooms of its scene. Read from the sources themselves, so a new
// include that runs back up fails here, whichever library it happens to link.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string path;                  // a folder, or a file's path without its extension
    std::vector<std::string> may;      // the layers it may include, besides itself
};

// Lowest first. A file belongs to the longest path that starts its own.
const std::vector<Layer> layers = {
    {"chart", {}},
    {"glm", {}},
    {"pendulum", {}},
    {"output", {"pendulum"}},
    {"study", {"pendulum", "chart", "output", "lab/model"}},
    {"scene", {}},
    {"engine/shared", {"scene"}},
    {"engine/platform", {}},
    {"overlay", {"scene", "engine/shared"}},
    {"objects", {"scene", "engine/shared", "glm", "overlay"}},
    // the demonstration's pendulum scene object, beside the numerical core it draws
    {"pendulum/Pendulum", {"pendulum", "scene", "engine/shared", "objects", "overlay"}},
    {"pendulum/PendulumDrawing", {"pendulum", "scene", "engine/shared", "objects", "overlay"}},
    {"engine", {"engine/shared", "engine/platform", "scene", "objects", "overlay", "pendulum", "glm"}},
    {"lab/model", {"pendulum"}},
    {"lab/present", {"lab/model", "pendulum", "chart", "output", "scene/PanelGeometry"}},
    {"lab/platform", {"engine", "engine/shared", "engine/platform"}},
    {"lab/gl", {"lab/present", "lab/model", "pendulum", "chart", "output", "scene", "engine/shared",
                "engine/platform"}},
    {"lab/panels", {"lab/gl", "lab/present", "lab/model", "pendulum", "chart", "output", "scene", "engine/shared",
                    "overlay"}},
    {"lab/scene", {"lab/panels", "lab/gl", "lab/present", "lab/model", "pendulum", "chart", "output", "scene",
                   "engine", "engine/shared", "engine/platform", "overlay", "objects"}},
    {"lab/app", {"lab/scene", "lab/platform", "lab/panels", "lab/gl", "lab/present", "lab/model", "pendulum",
                 "chart", "output", "scene", "engine", "engine/shared", "engine/platform", "overlay", "objects"}},
    // the browser layer knows no program; its feature scenes write their pictures through output/
    {"web", {"output"}},
};

bool within(const std::string& path, const std::string& layer)
{
    return path == layer || path.rfind(layer + "/", 0) == 0 || path.rfind(layer + ".", 0) == 0;
}

const Layer* layerOf(const std::string& path)
{
    const Layer* found = nullptr;
    for (const Layer& l : layers)
        if (within(path, l.path) && (!found || l.path.size() > found->path.size()))
            found = &l;
    return found;
}

TEST(IncludeLayers, NoFolderIncludesOneAboveIt)
{
    const char* rootText = std::getenv("PROJECT_SOURCE_DIR");
    const fs::path root = rootText ? rootText : ".";
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int files = 0;
    std::vector<std::string> wrong;
    for (const Layer& top : layers) {
        if (top.path.find('/') != std::string::npos || !fs::is_directory(root / top.path))
            continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / top.path)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string path = fs::relative(e.path(), root).generic_string();
            if (path.find("node_modules") != std::string::npos)
                continue;
            const Layer* from = layerOf(path);
            ++files;
            std::ifstream in(e.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string target = m[1];
                const Layer* to = layerOf(target);
                if (!to || to == from)
                    continue;
                const bool allowed = std::any_of(from->may.begin(), from->may.end(),
                                                 [&](const std::string& l) { return within(target, l); });
                if (!allowed)
                    wrong.push_back(path + " includes " + target);
            }
        }
    }
    EXPECT_GT(files, 200) << "the sources were found";
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The check itself catches an include that runs back up.
TEST(IncludeLayers, TheTableRefusesWhatRunsBackUp)
{
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"lab/model/Ensemble.cpp", "lab/gl/LabText.h", false},
        {"lab/panels/NumbersPanel.cpp", "lab/scene/LabController.h", false},
        {"web/compat/src/Glut.cpp", "lab/scene/LabScene.h", false},
        {"pendulum/MethodRun.cpp", "lab/model/Recording.h", false},
        {"lab/present/PanelLayout.h", "scene/PanelGeometry.h", true},
        {"lab/present/PanelLayout.h", "scene/SceneManager.h", false},
        {"lab/scene/LabScene.cpp", "engine/SceneAssembly.h", true},
    };
    for (const auto& c : cases) {
        const Layer* from = layerOf(c.from);
        ASSERT_NE(from, nullptr) << c.from;
        const bool allowed = std::any_of(from->may.begin(), from->may.end(),
                                         [&](const std::string& l) { return within(c.to, l); });
        EXPECT_EQ(allowed, c.allowed) << c.from << " -> " << c.to;
    }
}

}  // namespace
