// Reading OBJ files and their material libraries from disk, and the reader's fatal errors.

#include "GlmTestSupport.h"
#include "glm/glm.h"
#include "tests/support/CaptureStdout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>
#include <string>
#include <unistd.h>

using glmtest::ModelPtr;
using glmtest::TempDir;
using namespace std::string_literals;

namespace {

// One line per model: counts ("-" for an array that is absent), triangles as v/t/n corners,
// then the groups in list order with their material and triangle indices.
std::string dump(const ObjModel& m)
{
    // Prints "-" for a null array, so an absent normal, uv or material array reads differently
    // from an empty one; the vertex count is printed as it stands.
    auto count = [](const void* array, uint32_t n) { return array ? std::to_string(n) : "-"; };
    std::ostringstream s;
    s << "v" << m.vertexcount << " vn" << count(m.normals, m.normalcount) << " vt"
      << count(m.uvs, m.uvcount) << " mtl" << count(m.mtls, m.mtlcount) << " |";
    for (uint32_t i = 0; i < m.tricount; ++i) {
        const ObjTriangle& t = m.tris[i];
        s << " (";
        for (int c = 0; c < 3; ++c)
            s << (c ? " " : "") << t.vidx[c] << "/" << t.uvidx[c] << "/" << t.nidx[c];
        s << ")";
    }
    s << " |";
    // Groups come out in list order, which the expectations show as newest first with the built-in
    // 'default' last; names from g lines carry a leading blank, so "g default" stays apart from
    // the built-in group.
    for (const ObjGroup* g = m.grouplist; g; g = g->next) {
        // g->mtl indexes mtls, where index 0 holds the material named default, so the expected
        // strings show a material name whenever a library was read and "-" only when none was.
        s << " '" << g->name << "':" << (m.mtls ? m.mtls[g->mtl].name : "-") << ":[";
        for (uint32_t i = 0; i < g->tricount; ++i)
            s << (i ? " " : "") << g->tris[i];
        s << "]";
    }
    return s.str();
}

const char* const kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
const char* const kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
const char* const kPentagon = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0.5 2 0\nv 0 1 0\n";
const char* const kAttributes = "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                "vt 0 0\nvt 1 0\nvt 0 1\n"
                                "vn 0 0 1\nvn 0 1 0\nvn 1 0 0\n";
// Two named materials; together with the default material the reader adds, a model using this
// library shows mtl3.
const char* const kColours = "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\n";

struct ReadCase {
    const char* name;
    std::string obj;
    std::string expected;  // dump of the model read
};

// Worked fan example: a pentagon 1 2 3 4 5 becomes (1 2 3) (1 3 4) (1 4 5), every triangle sharing
// the first corner. Negative indices count back from what has been read so far: with four vertices
// read, -4 is 1 and -1 is 4. A group named again later gathers its triangles in one list, as wheel
// holds 0 and 2 in GroupRevisited.
const ReadCase kReadCases[] = {
    {"OneTriangle", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | 'default':-:[0]"},
    {"QuadIsAFan", std::string(kSquare) + "f 1 2 3 4\n",
     "v4 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) (1/0/0 3/0/0 4/0/0) | 'default':-:[0 1]"},
    {"PentagonIsAFan", std::string(kPentagon) + "f 1 2 3 4 5\n",
     "v5 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) (1/0/0 3/0/0 4/0/0) (1/0/0 4/0/0 5/0/0) | 'default':-:[0 1 2]"},
    {"VertexUvNormal", std::string(kAttributes) + "f 1/3/2 2/1/3 3/2/1\n",
     "v3 vn3 vt3 mtl- | (1/3/2 2/1/3 3/2/1) | 'default':-:[0]"},
    {"VertexNormal", std::string(kAttributes) + "f 1//3 2//2 3//1\n",
     "v3 vn3 vt3 mtl- | (1/0/3 2/0/2 3/0/1) | 'default':-:[0]"},
    {"VertexUv", std::string(kAttributes) + "f 1/3 2/2 3/1\n",
     "v3 vn3 vt3 mtl- | (1/3/0 2/2/0 3/1/0) | 'default':-:[0]"},
    {"FanCopiesEveryAttribute", std::string(kSquare) + "vt 0 0\nvt 1 1\nvn 0 0 1\nvn 0 1 0\n" +
                                    "f 1/1/1 2/2/2 3/1/2 4/2/1\n",
     "v4 vn2 vt2 mtl- | (1/1/1 2/2/2 3/1/2) (1/1/1 3/1/2 4/2/1) | 'default':-:[0 1]"},
    {"GroupRevisited", std::string(kSquare) + "g wheel\nf 1 2 3\ng body\nf 1 3 4\ng wheel\nf 2 3 4\n",
     "v4 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) (1/0/0 3/0/0 4/0/0) (2/0/0 3/0/0 4/0/0) | "
     "' body':-:[1] ' wheel':-:[0 2] 'default':-:[]"},
    {"FacesBeforeFirstGroup", std::string(kSquare) + "f 1 2 3\ng top\nf 1 3 4\n",
     "v4 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) (1/0/0 3/0/0 4/0/0) | ' top':-:[1] 'default':-:[0]"},
    {"GroupDefaultIsAnotherGroup", std::string(kSquare) + "g default\nf 1 2 3\n",
     "v4 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | ' default':-:[0] 'default':-:[]"},
    {"MaterialBeforeGroupCarriesOver", std::string("mtllib parts.mtl\n") + kSquare +
                                           "usemtl red\ng body\nf 1 2 3\n",
     "v4 vn- vt- mtl3 | (1/0/0 2/0/0 3/0/0) | ' body':red:[0] 'default':red:[]"},
    {"LastMaterialWins", std::string("mtllib parts.mtl\n") + kSquare +
                             "g body\nusemtl red\nf 1 2 3\nusemtl blue\nf 1 3 4\ng top\n",
     "v4 vn- vt- mtl3 | (1/0/0 2/0/0 3/0/0) (1/0/0 3/0/0 4/0/0) | ' top':blue:[] ' body':blue:[0 1] "
     "'default':default:[]"},
    {"NegativeIndicesCountBack", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                                 "f -3/-1/-1 -2/-1/-1 -1/-1/-1\nv 1 1 0\nvt 1 1\nf -4/-2/1 -2/-1/1 -1/-1/1\n",
     "v4 vn1 vt2 mtl- | (1/1/1 2/1/1 3/1/1) (1/1/1 3/2/1 4/2/1) | 'default':-:[0 1]"},
    {"CrLfByteOrderMarkNoFinalNewline", "\xEF\xBB\xBFv 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\ng part\r\nf 1 2 3",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | ' part':-:[0] 'default':-:[]"},
    {"LongCommentSkippedWhole", "# " + std::string(300, 'x') + " f 9 9 9\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | 'default':-:[0]"},
    {"LongGroupNameKeptWhole", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng " + std::string(300, 'n') + "\nf 1 2 3\n",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | ' " + std::string(300, 'n') + "':-:[0] 'default':-:[]"},
    {"KeywordsAreWholeWords", "v 0 0 0\nv 1 0 0\nv 0 1 0\nfo 1 2 3\ngroup x\nusemtlx red\nmtllibs none.mtl\n"
                              "o thing\ns 1\nf 1 2 3 # closing comment\n",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | 'default':-:[0]"},
    {"IndicesOfManyDigits", std::string(kSquare) + "f 00000001 000000002 0000000000000003\nf -0000000004 -3 -00000002\n",
     "v4 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) (1/0/0 2/0/0 3/0/0) | 'default':-:[0 1]"},
    {"CommentRightAfterValues", "v 0 0 0#origin\nv 1 0 0\nv 0 1 0\nf 1 2 3#first\n",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | 'default':-:[0]"},
    {"IndicesOfUnequalLengths", std::string(kAttributes) + "f 01/3/0002 2/001/03 0003/02/1\n",
     "v3 vn3 vt3 mtl- | (1/3/2 2/1/3 3/2/1) | 'default':-:[0]"},
    {"IndicesOfSevenAndMoreDigitsInEveryPart",
     std::string(kAttributes) + "f 0000001/0000003/0000002 00000002/1/3 3/0000000002/000000001\n",
     "v3 vn3 vt3 mtl- | (1/3/2 2/1/3 3/2/1) | 'default':-:[0]"},
    {"BlanksAndExtraCoordinates", "v\t0  0\t0 1\n  v 1 0 0\nv 0 1 0 0.5 0.5 0.5\n\n   \nf 1\t2  3\n",
     "v3 vn- vt- mtl- | (1/0/0 2/0/0 3/0/0) | 'default':-:[0]"},
};

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

// Every case gets the same parts.mtl next to its model; only cases with an mtllib line read it.
TEST_P(ReadTable, ModelMatches)
{
    TempDir dir;
    dir.write("parts.mtl", kColours);
    const std::string path = dir.write("model.obj", GetParam().obj);
    ModelPtr model = glmtest::readFile(path);
    ASSERT_TRUE(model);
    EXPECT_EQ(dump(*model), GetParam().expected);
}

// The case name becomes the test name, so each must be a valid identifier and unique within the
// table.
INSTANTIATE_TEST_SUITE_P(Reader, ReadTable, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Reader, KeepsPositionsAndAttributesAsWritten)
{
    TempDir dir;
    const std::string path = dir.write(
        "m.obj", "v 1.5 -2.25 3e2\nv 0 0 0\nv 0 1 0\nvt 0.125 0.75\nvn 0 0.6 0.8\nf 1/1/1 2/1/1 3/1/1\n");
    ModelPtr model(glmReadOBJ(path.c_str()));
    // path keeps the string given to glmReadOBJ, and mtllibfile stays null when there is no mtllib
    // line.
    EXPECT_STREQ(model->path, path.c_str());
    EXPECT_EQ(model->mtllibfile, nullptr);
    // Arrays are indexed from 1 with slot 0 unused: the first vertex starts at vertices[3], the
    // first uv at uvs[2], and the first normal's y is normals[4].
    EXPECT_FLOAT_EQ(model->vertices[3], 1.5f);
    EXPECT_FLOAT_EQ(model->vertices[4], -2.25f);
    EXPECT_FLOAT_EQ(model->vertices[5], 300.0f);
    EXPECT_FLOAT_EQ(model->uvs[2], 0.125f);
    EXPECT_FLOAT_EQ(model->uvs[3], 0.75f);
    EXPECT_FLOAT_EQ(model->normals[4], 0.6f);
    EXPECT_FLOAT_EQ(model->normals[5], 0.8f);
    // Facet normals stay absent until glmComputeFacetNormals runs, and with no g line only the
    // default group exists.
    EXPECT_EQ(model->facetnorms, nullptr);
    EXPECT_EQ(model->facetnormcount, 0u);
    EXPECT_EQ(model->groupcount, 1u);
}

// Coordinates in every notation an exporter might write must come out bit for bit as strtof
// reads them, whichever way the reader converts them.
TEST(Reader, CoordinatesRoundAsStrtof)
{
    // A fixed seed keeps the random numbers the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // The fixed list covers signs, missing leading or trailing digits, exponents in both cases, a
    // value near the float limit and one below the normal float range.
    std::vector<std::string> numbers = {"0", "-0", "+1.5", "1.", ".5", "-.25", "16777216", "16777217",
                                        "0.1", "0.3", "1e-3", "-2.5E+2", "3.4028234e38", "1e-40", "123456789.125",
                                        "0.000000001", "9.999999999", "0.1234567890123"};
    std::uniform_int_distribution<int> digitCount(1, 11), digit(0, 9), coin(0, 1);
    for (int i = 0; i < 3000; ++i) {
        std::string number = coin(random) ? "-" : "";
        // Integer part of 1 to 4 digits (digitCount / 3 + 1 maps 1..11 to 1..4) and a fraction of
        // 1 to 11 digits, negative on half the draws.
        for (int d = digitCount(random) / 3 + 1; d > 0; --d)
            number += char('0' + digit(random));
        number += '.';
        for (int d = digitCount(random); d > 0; --d)
            number += char('0' + digit(random));
        numbers.push_back(number);
    }
    std::string obj;
    // Pads to whole v lines of three numbers; with 18 fixed numbers and 3000 random ones it adds
    // none.
    while (numbers.size() % 3)
        numbers.push_back("7");
    for (size_t i = 0; i < numbers.size(); i += 3)
        obj += "v " + numbers[i] + " " + numbers[i + 1] + "\t" + numbers[i + 2] + "\n";

    TempDir dir;
    const std::string path = dir.write("m.obj", obj);
    ModelPtr model(glmReadOBJ(path.c_str()));
    // Number i lands at vertices[3 + i] because slot 0 is unused.
    ASSERT_EQ(model->vertexcount, numbers.size() / 3);
    for (size_t i = 0; i < numbers.size(); ++i) {
        const float expected = std::strtof(numbers[i].c_str(), nullptr);
        const float got = model->vertices[3 + i];
        // Comparing bytes rather than values also tells -0 from 0, which EXPECT_EQ on floats would
        // accept as equal.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << numbers[i] << ": " << got << " != " << expected;
    }
}

TEST(Reader, MaterialsTakeDefaultsAndTheMappedShininess)
{
    TempDir dir;
    // Mixes CR LF and LF endings, sets a colour before any newmtl, and leaves the last line
    // without a newline.
    dir.write("parts.mtl",
              "# materials\r\n"
              "Kd 0.5 0.5 0.5\r\n"
              "newmtl shiny\r\n"
              "Ns 1000\nNi 1.5\nKd 0.1 0.2 0.3\nKa 0.4 0.5 0.6\nKs 0.7 0.8 0.9\nillum 2\nmap_Kd wood.bmp\n"
              "newmtl dull\nNs 0\n"
              "newmtl half\nNs 500\n"
              "newmtl over\nNs 2000\n"
              "newmtl plain");
    const std::string path = dir.write("m.obj", "mtllib parts.mtl\n");
    ModelPtr model(glmReadOBJ(path.c_str()));
    // Six materials: the default one at index 0 plus five from newmtl lines; the Kd before the
    // first newmtl lands on the default.
    ASSERT_EQ(model->mtlcount, 6u);
    // mtllibfile keeps the name as written on the mtllib line, not the full path.
    EXPECT_STREQ(model->mtllibfile, "parts.mtl");

    struct Expected {
        const char* name;
        float diffuse[4], ambient[4], specular[4], shininess;
    };
    // Shininess maps Ns from 0..1000 onto 0..128: 500 gives 500 / 1000 * 128 = 64 and 1000 gives
    // 128, while materials without Ns get 65. Unset colours are diffuse 0.8, ambient 0.2 and
    // specular 0, each with alpha 1.
    const Expected expected[] = {
        {"default", {0.5f, 0.5f, 0.5f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 65},
        {"shiny", {0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}, {0.7f, 0.8f, 0.9f, 1}, 128},
        {"dull", {0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 0},
        {"half", {0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 64},
        // OpenGL refuses shininess above 128, so larger values stop there.
        {"over", {0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 128},
        {"plain", {0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, 65},
    };
    for (uint32_t i = 0; i < model->mtlcount; ++i) {
        const ObjMaterial& m = model->mtls[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(m.name, expected[i].name);
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(m.diffuse[c], expected[i].diffuse[c]);
            EXPECT_FLOAT_EQ(m.ambient[c], expected[i].ambient[c]);
            EXPECT_FLOAT_EQ(m.specular[c], expected[i].specular[c]);
        }
        EXPECT_FLOAT_EQ(m.shininess, expected[i].shininess);
    }
}

// A colour statement gives red, green and blue, or one number for all three.
TEST(Reader, ColourOfOneNumberIsAGrey)
{
    struct Case {
        const char* line;
        float rgb[3];
    };
    // A comment after the number and a trailing CR do not count as numbers, and a fourth number is
    // ignored rather than refused.
    const Case cases[] = {
        {"Kd 0.5", {0.5f, 0.5f, 0.5f}},
        {"Ks 0", {0, 0, 0}},
        {"Ka 1 # white", {1, 1, 1}},
        {"Kd\t0.25\r", {0.25f, 0.25f, 0.25f}},
        {"Kd 0.1 0.2 0.3 0.4", {0.1f, 0.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The in-memory loader hands back this text for m.mtl; material 0 is the default, so the
        // one defined here is mtls[1].
        ModelPtr model = glmtest::parse("mtllib m.mtl\n", std::string("newmtl a\n") + c.line + "\n");
        ASSERT_TRUE(model);
        const ObjMaterial& m = model->mtls[1];
        // The second character of the statement picks the colour checked: d for diffuse, s for
        // specular, anything else for ambient.
        const float* colour = c.line[1] == 'd' ? m.diffuse : c.line[1] == 's' ? m.specular : m.ambient;
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(colour[i], c.rgb[i]) << i;
        EXPECT_EQ(colour[3], 1.0f);  // alpha keeps its default
    }
}

// UTF-8 text as UTF-16 with a byte-order mark, either byte order.
std::string utf16(const std::string& utf8, bool bigEndian)
{
    // The byte-order mark comes first, in the chosen byte order: FE FF for big-endian, FF FE for
    // little-endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto unit = [&](uint32_t u) {
        out += char(bigEndian ? u >> 8 : u & 0xFF);
        out += char(bigEndian ? u & 0xFF : u >> 8);
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length; the mask 0xFF >> (length + 1) keeps its payload
        // bits, 0x1F for two bytes, 0x0F for three and 0x07 for four, and each continuation byte
        // adds six more bits. The input is taken to be well-formed UTF-8.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        uint32_t c = length == 1 ? byte : byte & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // Code points above the 16-bit range become a surrogate pair: 0x10000 gives 0xD800
        // followed by 0xDC00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

// UTF-16 files (as some editors save them) read as their UTF-8 text does, names included.
TEST(Reader, Utf16ReadsAsUtf8)
{
    const std::string obj = "mtllib parts.mtl\r\n# \xF0\x9F\x98\x80 smile\r\n" + std::string(kSquare) +
                            "g p\xC3\xA4rt \xE2\x82\xAC\r\nusemtl r\xC3\xB6t\r\nf 1 2 3 4\r\n";
    const std::string mtl = "newmtl r\xC3\xB6t\nKd 1 0 0\n";
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        TempDir dir;
        // The library is written in the opposite byte order to the model, so each pass of the loop
        // reads both orders.
        dir.write("parts.mtl", utf16(mtl, !bigEndian));
        const std::string path = dir.write("m.obj", utf16(obj, bigEndian));
        testsupport::CaptureStdout out;
        ModelPtr model = glmtest::readFile(path);
        // No output means the UTF-16 material name found its match; a miss would print a
        // can't-find message.
        EXPECT_EQ(out.text(), "");
        ASSERT_TRUE(model);
        EXPECT_EQ(dump(*model), "v4 vn- vt- mtl2 | (1/0/0 2/0/0 3/0/0) (1/0/0 3/0/0 4/0/0) | "
                                "' p\xC3\xA4rt \xE2\x82\xAC':r\xC3\xB6t:[0 1] 'default':default:[]");
        // Green 0 comes from the library's Kd; a material never given Kd would have 0.8.
        EXPECT_FLOAT_EQ(model->mtls[1].diffuse[1], 0.0f);
    }
}

TEST(Reader, BrokenUtf16MaterialLibraryNamesItsLine)
{
    ModelPtr model = glmtest::parse("");
    ASSERT_TRUE(model);
    // The s suffix keeps the embedded NUL bytes that UTF-16 needs; the unit after the first
    // newline is the lone surrogate the message reports.
    const std::string mtl = "\xFF\xFEn\0e\0w\0\n\0\x00\xDC"s;
    GlmError error;
    EXPECT_FALSE(glmParseMTL(model.get(), ObjText{"dat/parts.mtl", mtl.data(), mtl.size()}, error));
    EXPECT_EQ(error.message, "glmReadMTL() failed: dat/parts.mtl:2: UTF-16 text has an unpaired surrogate DC00\n");
    // A failed library read leaves the model without a material array.
    EXPECT_EQ(model->mtls, nullptr);
}

// A material name with a NUL byte matches no material; the message shows the name whole.
TEST(Reader, NulInAMaterialNameIsShown)
{
    testsupport::CaptureStdout out;
    // Without the s suffix the literal would stop at the NUL; with it, "red\0x" reaches the
    // reader, matches no material, and the group keeps material 0.
    ModelPtr model = glmtest::parse("mtllib m.mtl\n"s + kTriangle + "usemtl red\0x\nf 1 2 3\n"s, kColours);
    EXPECT_EQ(out.text(), "glmFindMaterial():  can't find material \"red\\0x\".\n");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->grouplist->mtl, 0u);
}

TEST(Reader, LaterMaterialLibraryReplacesTheEarlier)
{
    TempDir dir;
    dir.write("a.mtl", "newmtl one\nnewmtl two\n");
    dir.write("b.mtl", "newmtl three\n");
    const std::string path = dir.write("m.obj", "mtllib a.mtl\nmtllib b.mtl\n");
    ModelPtr model(glmReadOBJ(path.c_str()));
    // The second mtllib drops the first library's materials, leaving only default and three.
    EXPECT_STREQ(model->mtllibfile, "b.mtl");
    ASSERT_EQ(model->mtlcount, 2u);
    EXPECT_STREQ(model->mtls[1].name, "three");
}

TEST(Reader, UnknownMaterialFallsBackToDefaultWithAMessage)
{
    struct Case {
        const char* name;
        const char* header;
    };
    const Case cases[] = {{"WithLibrary", "mtllib parts.mtl\n"}, {"WithoutLibrary", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("parts.mtl", kColours);
        const std::string path =
            dir.write("m.obj", std::string(c.header) + kSquare + "usemtl red\nusemtl nope\ng a\nf 1 2 3\n");
        testsupport::CaptureStdout out;
        ModelPtr model(glmReadOBJ(path.c_str()));
        // Other messages may be printed too (without a library red is unknown as well), so the
        // text is searched instead of compared whole.
        const std::string text = out.text();
        EXPECT_NE(text.find("glmFindMaterial():  can't find material \"nope\".\n"), std::string::npos) << text;
        EXPECT_EQ(model->grouplist->mtl, 0u);
    }
}

TEST(Reader, ReadMtlLoadsNextToTheModelOrEnds)
{
    TempDir dir;
    dir.write("parts.mtl", kColours);
    const std::string path = dir.write("m.obj", "");
    ModelPtr model(glmReadOBJ(path.c_str()));
    // The library name is taken relative to the model's directory, not the working directory.
    glmReadMTL(model.get(), "parts.mtl");
    ASSERT_EQ(model->mtlcount, 3u);
    EXPECT_STREQ(model->mtls[2].name, "blue");

    // A missing library ends the process with status 1, so the call runs in a forked child, which
    // works on its own copy of the model.
    glmtest::ChildResult result = glmtest::runChild([&] { glmReadMTL(model.get(), "none.mtl"); });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glmReadMTL() failed: can't open material file \"" + dir.path("none.mtl") + "\".\n");
}

TEST(Reader, PathDirEndsAtTheLastSlash)
{
    struct Case {
        const char* path;
        const char* dir;
    };
    // Everything up to and including the last '/' is kept; a backslash is not a separator, and a
    // path with no '/' gives an empty string.
    const Case cases[] = {
        {"dat/tow.obj", "dat/"}, {"tow.obj", ""},       {"a/b/c.obj", "a/b/"},
        {"/abs.obj", "/"},       {"dir\\x.obj", ""},    {"dat/", "dat/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glmPathDir(c.path), c.dir) << c.path;
}

// The material library is looked up next to the OBJ file, or in the working directory when the
// OBJ path names no directory.
TEST(Reader, MaterialLibraryIsOpenedNextToTheModel)
{
    TempDir dir;
    dir.write("dat/parts.mtl", "newmtl nearModel\n");
    dir.write("parts.mtl", "newmtl inWorkingDir\n");
    dir.write("dat/tow.obj", "mtllib parts.mtl\n");
    dir.write("tow.obj", "mtllib parts.mtl\n");

    // chdir changes the working directory of the whole process, so it is restored before any
    // assertion on the results can return early.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.root().c_str()), 0);
    ModelPtr inDat(glmReadOBJ("dat/tow.obj"));
    ModelPtr here(glmReadOBJ("tow.obj"));
    ASSERT_EQ(chdir(previous), 0);

    ASSERT_EQ(inDat->mtlcount, 2u);
    EXPECT_STREQ(inDat->mtls[1].name, "nearModel");
    ASSERT_EQ(here->mtlcount, 2u);
    EXPECT_STREQ(here->mtls[1].name, "inWorkingDir");
}

// ---------------------------------------------------------------------------------------------
// Fatal input errors end the process with status 1 and one clear message.

enum class Stream { Out, Err };

struct FatalCase {
    const char* name;
    std::string obj;
    const char* mtl;       // parts.mtl, or null for none
    Stream stream;         // where the message goes
    std::string message;   // "{dir}" stands for the temporary directory
};


// Unknown keywords are reported on standard output by glmFirstPass, every other failure here on
// standard error. Line numbers count from 1 and include the lines of the shared prefixes.
const FatalCase kFatalCases[] = {
    {"UnknownVKeyword", std::string(kTriangle) + "vp 0.5\n", nullptr, Stream::Out,
     "glmFirstPass(): Unknown token \"vp\".\n"},
    {"LongerWordStartingWithV", std::string(kTriangle) + "vertex 1 2 3\n", nullptr, Stream::Out,
     "glmFirstPass(): Unknown token \"vertex\".\n"},
    {"MissingMaterialLibrary", "mtllib none.mtl\n", nullptr, Stream::Err,
     "glmReadMTL() failed: can't open material file \"{dir}/none.mtl\".\n"},
    {"IndexZero", std::string(kTriangle) + "f 0 1 2\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: vertex index 0 (indices start at 1)\n"},
    {"IndexPastTheEnd", std::string(kTriangle) + "f 1 2 4\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: vertex index 4 is out of range (the file has 3)\n"},
    {"RelativeIndexBeforeTheStart", std::string(kTriangle) + "f -4 -2 -1\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: vertex index -4 is out of range (3 read so far)\n"},
    {"NormalIndexWithoutNormals", std::string(kTriangle) + "f 1//1 2//1 3//1\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: normal index 1 is out of range (the file has 0)\n"},
    {"UvIndexPastTheEnd", std::string(kTriangle) + "vt 0 0\nf 1/1 2/2 3/1\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:5: texture coordinate index 2 is out of range (the file has 1)\n"},
    {"TwoCorners", std::string(kTriangle) + "f 1 2\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: a face needs at least 3 corners, found 2\n"},
    {"MixedCornerFormats", std::string(kTriangle) + "vt 0 0\nf 1/1 2/1 3\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:5: face corner \"3\" does not have the face's format v/t\n"},
    {"CornerEndsInALetter", std::string(kAttributes) + "f 1/1/1 2/1/1x 3/1/1\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:10: face corner \"2/1/1x\" is not v/t/n\n"},
    {"CornerLosesItsNormal", std::string(kAttributes) + "f 1/1/1 2/1 3/1/1\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:10: face corner \"2/1\" does not have the face's format v/t/n\n"},
    {"CornerIsNoNumber", std::string(kTriangle) + "f 1 2 x\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: face corner \"x\" is not v\n"},
    {"CornerWithFourParts", std::string(kTriangle) + "f 1/1/1/1 2 3\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: face corner \"1/1/1/1\" is not one of v, v/t, v//n, v/t/n\n"},
    {"MissingCoordinate", "v 0 0 0\r\nv 1 0\r\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:2: \"v\" needs 3 numbers, found 2\n"},
    {"MissingUvCoordinate", "vt 0.5\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:1: \"vt\" needs 2 numbers, found 1\n"},
    {"CoordinateIsNoNumber", "v 1 abc 3\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:1: \"v\": \"abc\" is not a finite number\n"},
    {"CoordinateIsNotFinite", "vn nan 0 1\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:1: \"vn\": \"nan\" is not a finite number\n"},
    {"CoordinateTooLargeForAFloat", "v 1e39 0 0\n", nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:1: \"v\": \"1e39\" is not a finite number\n"},
    {"MaterialColourOfTwoNumbers", "mtllib parts.mtl\n", "newmtl a\nKd 1 0.5\n", Stream::Err,
     "glmReadMTL() failed: {dir}/parts.mtl:2: \"Kd\" needs 3 numbers (or 1 for a grey), found 2\n"},
    {"MaterialColourEmpty", "mtllib parts.mtl\n", "newmtl a\nKs # none\n", Stream::Err,
     "glmReadMTL() failed: {dir}/parts.mtl:2: \"Ks\" needs 3 numbers (or 1 for a grey), found 0\n"},
    // A NUL byte inside a line is shown as \0, not taken for the end of the message.
    {"NulInANumber", "v 0 0 0\nv 1\0 2 3\n"s, nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:2: \"v\": \"1\\0\" is not a finite number\n"},
    {"NulInACorner", std::string(kTriangle) + "f 1 2 3\0\n"s, nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:4: face corner \"3\\0\" is not v\n"},
    {"NulInAKeyword", "v\0 1 2 3\n"s, nullptr, Stream::Out, "glmFirstPass(): Unknown token \"v\\0\".\n"},
    {"NulInALibraryName", "mtllib parts\0.mtl\n"s, "newmtl a\n", Stream::Err,
     "glmReadMTL() failed: can't open material file \"{dir}/parts\\0.mtl\".\n"},
    // UTF-16 that breaks off: the line where it does.
    {"Utf16EndsInHalfACharacter", "\xFF\xFEv\0 \0\x31\0\n\0v"s, nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:2: UTF-16 text ends in the middle of a character\n"},
    {"Utf16UnpairedSurrogate", "\xFE\xFF\0#\0\n\0#\xD8\x3D\0\n"s, nullptr, Stream::Err,
     "glmReadOBJ() failed: {dir}/m.obj:2: UTF-16 text has an unpaired surrogate D83D\n"},
};

class FatalTable : public ::testing::TestWithParam<FatalCase> {};

// Replaces every {dir} marker; the search starts over from the front after each replacement.
std::string withDir(std::string text, const std::string& dir)
{
    const std::string marker = "{dir}";
    for (size_t at; (at = text.find(marker)) != std::string::npos;)
        text.replace(at, marker.size(), dir);
    return text;
}

// parts.mtl is written only when the case has library text, so a case without it finds no library
// file.
TEST_P(FatalTable, EndsWithStatusOneAndItsMessage)
{
    const FatalCase& c = GetParam();
    TempDir dir;
    if (c.mtl)
        dir.write("parts.mtl", c.mtl);
    const std::string path = dir.write("m.obj", c.obj);
    // glmReadOBJ ends the process on these inputs, so it runs in a forked child whose status and
    // output are compared.
    glmtest::ChildResult result = glmtest::runChild([&] { glmReadOBJ(path.c_str()); });
    EXPECT_EQ(result.status, 1);
    const std::string expected = withDir(c.message, dir.root());
    EXPECT_EQ(c.stream == Stream::Out ? result.out : result.err, expected);
    // The other stream must stay empty, so each message appears on one stream only.
    EXPECT_EQ(c.stream == Stream::Out ? result.err : result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Reader, FatalTable, ::testing::ValuesIn(kFatalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Corners and numbers with enough text after them are read a faster way than those near the end
// of the text: the same files with a long comment after their last line read the same, or fail
// with the same message.
TEST(Reader, TextAfterTheLastLineChangesNothing)
{
    // The padding starts with a newline, so files whose last line has no newline still end that
    // line before the comment begins.
    const std::string padding = "\n# " + std::string(100, '-') + "\n";
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("parts.mtl", kColours);
        ModelPtr model = glmtest::readFile(dir.write("model.obj", c.obj + padding));
        ASSERT_TRUE(model);
        EXPECT_EQ(dump(*model), c.expected);
    }
    // Each fatal case runs again with the padding and must fail with the same message and the same
    // line number, since the padding only follows the failing line.
    for (const FatalCase& c : kFatalCases) {
        // UTF-16 text would not stay valid with a UTF-8 comment after it.
        if (!c.obj.empty() && (uint8_t(c.obj[0]) == 0xFE || uint8_t(c.obj[0]) == 0xFF))
            continue;
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.mtl)
            dir.write("parts.mtl", c.mtl);
        const std::string path = dir.write("m.obj", c.obj + padding);
        glmtest::ChildResult result = glmtest::runChild([&] { glmReadOBJ(path.c_str()); });
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(c.stream == Stream::Out ? result.out : result.err, withDir(c.message, dir.root()));
    }
}

TEST(Reader, MissingFileEndsWithStatusOne)
{
    TempDir dir;
    // The path lies inside a fresh directory and is never written, so the file cannot exist.
    const std::string path = dir.path("absent.obj");
    glmtest::ChildResult result = glmtest::runChild([&] { glmReadOBJ(path.c_str()); });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glmReadOBJ() failed: can't open data file \"" + path + "\".\n");
}

// The core reader reports instead of exiting, so one bad file cannot end a longer-lived caller.
TEST(Reader, ParseReportsWithoutExiting)
{
    GlmError error;
    const std::string text = "v 0 0 0\nf 1 1 1 1\nf 1 2 3\n";
    // A loader that refuses every library; the text names none.
    ObjMtlLoader none = [](const std::string&, std::string&, GlmError&) { return false; };
    EXPECT_EQ(glmParseOBJ("mem.obj", text.data(), text.size(), none, error), nullptr);
    EXPECT_EQ(error.message, "glmReadOBJ() failed: mem.obj:3: vertex index 2 is out of range (the file has 1)\n");
    // toStdout false marks a message meant for standard error, which is where glmReadOBJ prints
    // errors of this kind.
    EXPECT_FALSE(error.toStdout);
}

}  // namespace
