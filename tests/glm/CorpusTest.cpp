// Real files from another OBJ reader's test corpus (Debian's assimp-testmodels, installed by
// tools/setup.sh test), read where the package installs them: every OBJ file loads with the
// counts pinned here or fails with a message naming the file and the line; none crashes.

#include "GlmTestSupport.h"
#include "glm/glm.h"
#include "tests/support/CaptureStdout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using glmtest::ModelPtr;

namespace {

namespace fs = std::filesystem;

const std::string kCorpus = "/usr/share/assimp/models/";
const char* const kFolders[] = {"OBJ", "invalid"};

std::string withCorpus(std::string text)
{
    const std::string marker = "{corpus}";
    for (size_t at; (at = text.find(marker)) != std::string::npos;)
        text.replace(at, marker.size(), kCorpus);
    return text;
}

struct Outcome {
    ModelPtr model;
    std::string error;  // the message when the file does not read
    std::string out;    // what reading printed on standard output
};

Outcome readCorpusFile(const std::string& relative)
{
    const std::string path = kCorpus + relative;
    Outcome outcome;
    std::string text;
    if (!glmLoadFile(path, text)) {
        ADD_FAILURE() << "cannot read " << path << " (tools/setup.sh test installs assimp-testmodels)";
        return outcome;
    }
    GlmError error;
    testsupport::CaptureStdout out;
    outcome.model.reset(glmParseOBJ(path.c_str(), text.data(), text.size(), glmDiskMtlLoader(), error));
    outcome.out = out.text();
    outcome.error = error.message;
    return outcome;
}

std::vector<std::string> filesIn(const char* folder)
{
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(kCorpus + folder, failed))
        if (entry.is_regular_file())
            names.push_back(std::string(folder) + "/" + entry.path().filename().string());
    EXPECT_FALSE(failed) << kCorpus << folder << ": " << failed.message();
    std::sort(names.begin(), names.end());
    return names;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Indices inside their arrays, and the normals computed over the model stay finite: what the
// drawing code relies on.
void expectSound(ObjModel& m)
{
    for (uint32_t i = 0; i < m.tricount; ++i)
        for (int c = 0; c < 3; ++c) {
            ASSERT_GE(m.tris[i].vidx[c], 1u);
            ASSERT_LE(m.tris[i].vidx[c], m.vertexcount);
            ASSERT_LE(m.tris[i].nidx[c], m.normalcount);
            ASSERT_LE(m.tris[i].uvidx[c], m.uvcount);
        }
    if (m.vertexcount == 0 || m.tricount == 0)
        return;
    glmFitUnitCube(&m);
    glmComputeFacetNormals(&m);
    glmVertexNormals(&m, 50.0f);
    for (uint32_t i = 1; i <= m.normalcount; ++i)
        for (int a = 0; a < 3; ++a)
            ASSERT_TRUE(std::isfinite(m.normals[3 * i + a])) << "normal " << i;
}

const char* const kUnknownDefault = "glmFindMaterial():  can't find material \"Default\".\n";

struct LoadCase {
    const char* file;  // below kCorpus
    uint32_t vertices, normals, uvs, triangles, groups, materials;
    std::string out;   // the lines printed while reading
};

// Counts checked against a line count of the files (faces of n corners give n - 2 triangles;
// "l" and "p" lines give none). Materials are the library's "newmtl" lines plus "default".
const LoadCase kLoads[] = {
    {"OBJ/WusonOBJ.obj", 2117, 2076, 1, 3732, 2, 0, ""},
    {"OBJ/box.obj", 8, 0, 0, 12, 1, 0, kUnknownDefault},
    // UTF-16 big-endian with a byte-order mark: the same box.
    {"OBJ/box_UTF16BE.obj", 8, 0, 0, 12, 1, 0, kUnknownDefault},
    // One face of 946 corners on a line of 1874 characters.
    {"OBJ/box_longline.obj", 8, 0, 0, 944, 1, 0, "glmFindMaterial():  can't find material \"Defauli\".\n"},
    // Material names with blanks: "newmtl" and "usemtl" both take the first word.
    {"OBJ/box_mat_with_spaces.obj", 8, 0, 0, 12, 1, 13, ""},
    {"OBJ/box_without_lineending.obj", 8, 0, 0, 12, 1, 0, kUnknownDefault},
    {"OBJ/concave_polygon.obj", 64, 1, 0, 64, 2, 2, ""},
    {"OBJ/cube_usemtl.obj", 8, 6, 0, 12, 2, 3,
     "glmFindMaterial():  can't find material \"mtl3\".\n"
     "glmFindMaterial():  can't find material \"mtl3\".\n"},
    // Six numbers per vertex (a colour after the position): the colour is not read.
    {"OBJ/cube_with_vertexcolors.obj", 8, 6, 0, 12, 2, 0, ""},
    {"OBJ/cube_with_vertexcolors_uni.obj", 8, 6, 0, 12, 2, 0, ""},
    // Its library gives "Ks 0", one number for a grey.
    {"OBJ/empty_mat.obj", 130, 98, 0, 256, 1, 2, ""},
    {"OBJ/multiple_spaces.obj", 4, 0, 4, 1, 1, 0, ""},
    {"OBJ/point_cloud.obj", 3, 3, 0, 0, 1, 0, ""},
    {"OBJ/regr01.obj", 2108, 0, 688, 2710, 57, 13, ""},
    {"OBJ/regr_3429812.obj", 4, 0, 0, 4, 4, 2, ""},
    {"OBJ/space_in_material_name.obj", 64, 1, 0, 64, 2, 2, ""},
    {"OBJ/spider.obj", 762, 747, 302, 1368, 20, 6, ""},
    {"OBJ/testline.obj", 8, 0, 0, 0, 1, 0, kUnknownDefault},
    {"OBJ/testmixed.obj", 8, 0, 0, 12, 1, 0, std::string(kUnknownDefault) + kUnknownDefault},
    {"OBJ/testpoints.obj", 8, 0, 0, 0, 1, 0, kUnknownDefault},
    {"invalid/empty.obj", 0, 0, 0, 0, 1, 0, ""},
};

struct FailCase {
    const char* file;
    std::string message;  // "{corpus}" stands for the corpus folder
};

const FailCase kFails[] = {
    // Names a library "cube_mtllib_after_g.mat" that the package does not ship.
    {"OBJ/cube_mtllib_after_g.obj",
     "glmReadMTL() failed: can't open material file \"{corpus}OBJ/cube_mtllib_after_g.mat\".\n"},
    {"OBJ/number_formats.obj",
     "glmReadOBJ() failed: {corpus}OBJ/number_formats.obj:11: \"v\": \"3.1+e2\" is not a finite number\n"},
    {"invalid/malformed.obj",
     "glmReadOBJ() failed: {corpus}invalid/malformed.obj:23: vertex index 12 is out of range (the file has 8)\n"},
    {"invalid/malformed2.obj",
     "glmReadOBJ() failed: {corpus}invalid/malformed2.obj:23: a face needs at least 3 corners, found 0\n"},
};

TEST(Corpus, EveryObjFileHasAnExpectedOutcome)
{
    std::set<std::string> known;
    for (const LoadCase& c : kLoads)
        known.insert(c.file);
    for (const FailCase& c : kFails)
        known.insert(c.file);
    size_t found = 0;
    for (const char* folder : kFolders)
        for (const std::string& name : filesIn(folder))
            if (endsWith(name, ".obj")) {
                ++found;
                EXPECT_EQ(known.count(name), 1u) << name << " is in the corpus but not in this test";
            }
    EXPECT_EQ(found, known.size()) << "a file this test expects is missing from " << kCorpus;
}

class CorpusLoads : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CorpusLoads, CountsAndMessagesMatch)
{
    const LoadCase& c = GetParam();
    Outcome read = readCorpusFile(c.file);
    ASSERT_TRUE(read.model) << read.error;
    const ObjModel& m = *read.model;
    EXPECT_EQ(m.vertexcount, c.vertices);
    EXPECT_EQ(m.normalcount, c.normals);
    EXPECT_EQ(m.uvcount, c.uvs);
    EXPECT_EQ(m.tricount, c.triangles);
    EXPECT_EQ(m.groupcount, c.groups);
    EXPECT_EQ(m.mtlcount, c.materials);
    EXPECT_EQ(read.out, c.out);
    expectSound(*read.model);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLoads, ::testing::ValuesIn(kLoads), [](const auto& info) {
    std::string name = fs::path(info.param.file).stem().string();
    std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

class CorpusFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(CorpusFails, MessageNamesTheFault)
{
    const FailCase& c = GetParam();
    Outcome read = readCorpusFile(c.file);
    EXPECT_FALSE(read.model);
    EXPECT_EQ(read.error, withCorpus(c.message));
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFails, ::testing::ValuesIn(kFails), [](const auto& info) {
    std::string name = fs::path(info.param.file).stem().string();
    std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

// The UTF-16 box reads as the plain one does, vertex for vertex and triangle for triangle.
TEST(Corpus, Utf16BoxEqualsThePlainBox)
{
    Outcome plain = readCorpusFile("OBJ/box.obj");
    Outcome wide = readCorpusFile("OBJ/box_UTF16BE.obj");
    ASSERT_TRUE(plain.model && wide.model);
    ASSERT_EQ(plain.model->vertexcount, wide.model->vertexcount);
    ASSERT_EQ(plain.model->tricount, wide.model->tricount);
    for (uint32_t i = 3; i < 3 * (plain.model->vertexcount + 1); ++i)
        EXPECT_EQ(plain.model->vertices[i], wide.model->vertices[i]) << "coordinate " << i;
    for (uint32_t i = 0; i < plain.model->tricount; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(plain.model->tris[i].vidx[c], wide.model->tris[i].vidx[c]) << "triangle " << i;
}

// Every material library of the corpus reads on its own; "Ks 0" is a grey of 0.
TEST(Corpus, MaterialLibrariesRead)
{
    size_t libraries = 0;
    for (const std::string& name : filesIn("OBJ")) {
        if (!endsWith(name, ".mtl"))
            continue;
        ++libraries;
        SCOPED_TRACE(name);
        std::string text;
        ASSERT_TRUE(glmLoadFile(kCorpus + name, text));
        ModelPtr model = glmtest::parse("");
        ASSERT_TRUE(model);
        GlmError error;
        const std::string path = kCorpus + name;
        EXPECT_TRUE(glmParseMTL(model.get(), ObjText{path.c_str(), text.data(), text.size()}, error))
            << error.message;
        EXPECT_GE(model->mtlcount, 2u);
        if (name == "OBJ/empty_mat.mtl") {
            ASSERT_EQ(model->mtlcount, 2u);
            EXPECT_STREQ(model->mtls[1].name, "");  // "newmtl " names nothing
            const float specular[4] = {0, 0, 0, 1}, ambient[4] = {0, 0, 0, 1};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(model->mtls[1].specular[i], specular[i]);
                EXPECT_EQ(model->mtls[1].ambient[i], ambient[i]);
            }
        }
    }
    EXPECT_EQ(libraries, 9u);
}

// The rest of both folders (images, other formats, empty files, a read-me) are no OBJ files; read
// as one, each either gives a model or a one-line message, without a crash.
TEST(Corpus, OtherFilesReadOrFailCleanly)
{
    for (const char* folder : kFolders)
        for (const std::string& name : filesIn(folder)) {
            if (endsWith(name, ".obj") || endsWith(name, ".mtl"))
                continue;
            SCOPED_TRACE(name);
            Outcome read = readCorpusFile(name);
            if (read.model) {
                expectSound(*read.model);
            } else {
                ASSERT_FALSE(read.error.empty());
                EXPECT_EQ(read.error.find('\n'), read.error.size() - 1) << read.error;
            }
        }
}

}  // namespace
