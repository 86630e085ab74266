/*
 * Checks that a picture library turns a name into a handle and back, gives the same handle for the
 * same name, and answers an empty name or an unknown handle with no picture.
 */
#include <gtest/gtest.h>

#include "platform/Picture.h"

namespace velmora {
namespace {

TEST(PictureLibraryTest, InternsNamesAsStableHandles) {
    PictureLibrary pictures;
    const Picture ace = pictures.Get("cards/ace-of-spades");
    const Picture back = pictures.Get("cards/back");
    EXPECT_TRUE(ace.Valid());
    EXPECT_TRUE(back.Valid());
    EXPECT_NE(ace, back);
    EXPECT_EQ(pictures.Get(std::string("cards/ace-of-spades")), ace);
    EXPECT_EQ(pictures.NameOf(ace), "cards/ace-of-spades");
    EXPECT_EQ(pictures.NameOf(back), "cards/back");
}

TEST(PictureLibraryTest, EmptyAndUnknownHandlesMeanNoPicture) {
    PictureLibrary pictures;
    EXPECT_FALSE(pictures.Get("").Valid());
    EXPECT_EQ(pictures.NameOf(Picture{}), "");
    pictures.Get("felt");
    // Just one name has been interned, so 2 and -1 stand for handles that were not given out.
    EXPECT_EQ(pictures.NameOf(Picture{2}), "");
    EXPECT_EQ(pictures.NameOf(Picture{-1}), "");
}

}  // namespace
}  // namespace velmora
