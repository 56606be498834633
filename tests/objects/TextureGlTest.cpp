/*
 * Tests Texture::load against a live GL context. Each test writes BMP fixtures into the test temp
 * folder and loads them while stdout is captured. It then checks the progress line, the returned
 * flag and the texture's fields. SetUp calls gltest::resetState before every test, so bindings and
 * texture objects left by one test do not reach the next. Later tests read the uploaded level back
 * from GL, reload one Texture to see the first image released, and destroy Textures inside a scope
 * to see which GL names survive.
 */
#include "objects/Texture.h"
#include "tests/objects/BmpFixture.h"
#include "tests/support/CaptureStdout.h"
#include "tests/support/GlTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bmpfixture::Spec;

// Builds a default fixture with only the size changed and returns the path bmpfixture::write
// gives, so these cases differ by width and height alone.
std::string sized(const char* name, int width, int height)
{
    Spec s;
    s.width = width;
    s.height = height;
    return bmpfixture::write(name, bmpfixture::make(s));
}

class TextureLoad : public ::testing::Test {
protected:
    void SetUp() override { gltest::resetState(); }
};

TEST_F(TextureLoad, ProgressLineAndOutcome)
{
    // A default fixture with byte 1 changed, so the file no longer starts with "BM" while every
    // other field stays valid; only the signature can make this load fail.
    std::vector<uint8_t> notBm = bmpfixture::make({});
    notBm[1] = 'A';
    struct Case {
        const char* name;
        std::string path;
        const char* line;  // after "Loading texture <path> ..."
        bool loads;
        int width, height;
    } cases[] = {
        {"power of two", sized("p2.bmp", 256, 128), "OK done. Image size (256 x 128)\n", true, 256, 128},
        {"100 x 100 still loads", sized("p100.bmp", 100, 100), "not poewer of 2 done. Image size (100 x 100)\n",
         true, 100, 100},
        {"one side not a power of two", sized("p3.bmp", 64, 3), "not poewer of 2 done. Image size (64 x 3)\n",
         true, 64, 3},
        {"missing file", testing::TempDir() + "missing.bmp", "failed !\n", false, 0, 0},
        {"not BM", bmpfixture::write("notbm.bmp", notBm), "failed !\n", false, 0, 0},
    };
    // Each case gets a fresh Texture and a fresh capture, so the compared text holds this one
    // load's output and no earlier state carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture texture;
        testsupport::CaptureStdout out;
        EXPECT_EQ(texture.load(c.path.c_str()), c.loads);
        EXPECT_EQ(out.text(), "Loading texture " + c.path + " ..." + c.line);
        EXPECT_EQ(texture.loaded, c.loads);
        if (c.loads) {
            EXPECT_EQ(texture.width, c.width);
            EXPECT_EQ(texture.height, c.height);
            // glIsTexture is true only for a name that has been bound, so this also shows that
            // load bound its texture object.
            EXPECT_TRUE(glIsTexture(texture.name));
            EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGB));
        } else {
            // A failed load leaves all three fields at zero or null, which the destruction test
            // below relies on.
            EXPECT_EQ(texture.name, 0u) << "no texture object for a failed load";
            EXPECT_EQ(texture.pixels, nullptr);
            EXPECT_EQ(texture.format, 0u);
        }
    }
}

// Level 0 holds the file's pixels in R, G, B order, first row at t = 0; linear filtering, repeat
// wrapping, and the texture stays bound.
TEST_F(TextureLoad, UploadsThePixelsAsStored)
{
    Spec s;
    s.width = 3;  // padded rows, to show the upload is not sheared
    s.height = 2;
    const std::string path = bmpfixture::write("upload.bmp", bmpfixture::make(s));
    Texture texture;
    testsupport::CaptureStdout quiet;
    ASSERT_TRUE(texture.load(path.c_str()));

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture.name);
    // 3 wide by 2 high by 3 bytes gives 18 bytes; with GL_PACK_ALIGNMENT 1 each read-back row is 9
    // bytes, whereas the default alignment of 4 would pad each row to 12 and write past the
    // buffer.
    std::vector<unsigned char> level0(3 * 2 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
    // The file stores B, G, R, so texture channel c equals stored byte 2 - c; for example red (c =
    // 0) is stored byte 2.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(level0[(row * 3 + x) * 3 + c], bmpfixture::storedByte(x, row, 2 - c))
                    << x << "," << row << "," << c;

    // These queries read the currently bound texture, which the check above proved is this one.
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_REPEAT);
}

// A second load releases the first image before reading: a good file replaces it, and a bad one
// leaves the texture empty rather than showing the old image.
TEST_F(TextureLoad, ReloadReleasesTheFirstImage)
{
    const std::string first = sized("first.bmp", 4, 2);
    const std::string second = sized("second.bmp", 2, 4);
    Texture texture;
    testsupport::CaptureStdout quiet;
    ASSERT_TRUE(texture.load(first.c_str()));
    const GLuint firstName = texture.name;

    ASSERT_TRUE(texture.load(second.c_str()));
    EXPECT_EQ(texture.width, 2);
    EXPECT_EQ(texture.height, 4);
    // Index 3 is the red byte of pixel (1, 0), the second pixel, which the file stores as byte 2
    // of that pixel.
    EXPECT_EQ(texture.pixels[3], bmpfixture::storedByte(1, 0, 2));
    EXPECT_TRUE(glIsTexture(texture.name));
    // GL may hand a freed name back for the second image; in that case the deletion cannot be seen
    // through glIsTexture, so the check runs only when the names differ.
    if (texture.name != firstName) {
        EXPECT_FALSE(glIsTexture(firstName)) << "the first texture object is deleted";
    }

    EXPECT_FALSE(texture.load((testing::TempDir() + "gone.bmp").c_str()));
    EXPECT_FALSE(texture.loaded);
    EXPECT_EQ(texture.pixels, nullptr);
    EXPECT_EQ(texture.name, 0u);
}

TEST_F(TextureLoad, DestructionDeletesOnlyItsOwnTextureObject)
{
    const std::string path = sized("own.bmp", 4, 2);
    testsupport::CaptureStdout quiet;
    Texture kept;
    ASSERT_TRUE(kept.load(path.c_str()));
    // Records the loaded texture's name before its destructor runs at the end of the inner scope.
    GLuint gone = 0;
    {
        Texture neverLoaded;
        Texture failed;
        failed.load("no/such.bmp");
        Texture loaded;
        loaded.load(path.c_str());
        gone = loaded.name;
    }
    EXPECT_TRUE(glIsTexture(kept.name)) << "textures that never loaded hold name 0";
    // The destructor of the loaded texture deleted its name, while deleting the zero names of the
    // other two left kept alone.
    EXPECT_FALSE(glIsTexture(gone));
}

}  // namespace
