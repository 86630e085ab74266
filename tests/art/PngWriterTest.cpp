/*
 * Checks that writing an image leaves a file with the PNG signature, and that an empty image or a
 * path in a folder that does not exist is refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "art/PngWriter.h"

namespace velmora {
namespace {

TEST(PngWriterTest, WritesAPngFileAndRefusesAnEmptyImage) {
    Image image(3, 2);
    image.Pixel(1, 1)[0] = 200;
    image.Pixel(1, 1)[3] = 255;
    const std::string path = testing::TempDir() + "velmora_png_writer_test.png";
    ASSERT_TRUE(WritePng(image, path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    // The signature opens with a byte that is not text, so the letters start at index 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());

    EXPECT_FALSE(WritePng(Image(), path));
    EXPECT_FALSE(WritePng(image, testing::TempDir() + "no/such/folder/x.png"));
}

}  // namespace
}  // namespace velmora
