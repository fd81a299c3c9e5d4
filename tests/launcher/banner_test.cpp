// The banner compiled into the launcher: the very bytes of splash.png, and a
// PNG of the size and pixel format the launcher window lays out.
#include "launcher/banner/splash.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

extern const unsigned char empty_bin[];
extern const size_t empty_bin_size;

namespace
{

uint32_t BigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The picture and the one drawn at twice its size for HiDPI screens.
struct Picture
{
    const char* file;
    const unsigned char* bytes;
    size_t size;
    uint32_t width, height;
};

const Picture pictures[] = {
    {BANNER_PNG, splash_png, splash_png_size, 400, 111},
    {BANNER2X_PNG, splash2x_png, splash2x_png_size, 800, 222},
};

} // namespace

TEST(Banner, EmbeddedBytesAreTheSourceFile)
{
    for (const Picture& picture : pictures)
    {
        SCOPED_TRACE(picture.file);
        const std::string file = ReadFile(picture.file);
        ASSERT_FALSE(file.empty()) << picture.file;
        ASSERT_EQ(picture.size, file.size());
        EXPECT_EQ(std::memcmp(picture.bytes, file.data(), file.size()), 0);
        // The terminator the embedding adds lies past the counted size.
        EXPECT_EQ(picture.bytes[picture.size], 0);
    }
}

TEST(Banner, IsAnRgbaPngOfItsSize)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    for (const Picture& picture : pictures)
    {
        SCOPED_TRACE(picture.file);
        ASSERT_GE(picture.size, 8u + 25u + 12u);
        EXPECT_EQ(std::memcmp(picture.bytes, signature, sizeof signature), 0);
        // IHDR is always the first chunk: length 13, type, width, height, depth, colour type.
        const unsigned char* ihdr = picture.bytes + 8;
        EXPECT_EQ(BigEndian32(ihdr), 13u);
        EXPECT_EQ(std::memcmp(ihdr + 4, "IHDR", 4), 0);
        EXPECT_EQ(BigEndian32(ihdr + 8), picture.width);
        EXPECT_EQ(BigEndian32(ihdr + 12), picture.height);
        EXPECT_EQ(ihdr[16], 8) << "bit depth";
        EXPECT_EQ(ihdr[17], 6) << "colour type: truecolour with alpha";
        // A file cut short would still pass the checks above.
        EXPECT_EQ(std::memcmp(picture.bytes + picture.size - sizeof iend, iend, sizeof iend), 0);
    }
}

TEST(Embed, EmptyFileGivesNoBytes)
{
    EXPECT_EQ(empty_bin_size, 0u);
    EXPECT_EQ(empty_bin[0], 0);
}
