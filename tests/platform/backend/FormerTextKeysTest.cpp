/*
 * Checks the record of cache keys that each object's text was drawn under, which lets images of a
 * replaced value be given up. A frame notes its texts first and then ends, and only that end hands
 * keys back, when it is known what the whole frame still draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/FormerTextKeys.h"

namespace velmora {
namespace {

using Keys = std::vector<std::string>;

DrawItem Label(ObjectId object, const char* value) {
    DrawItem item{.kind = DrawItem::Kind::Text, .object = object, .rect = {0, 0, 40, 10}};
    item.text.value = value;
    return item;
}

/// One frame: each text noted under the key "value@size", then the frame ended.
Keys Frame(FormerTextKeys& texts, const DrawList& list, const char* size = "40x10") {
    for (const DrawItem& item : list) texts.Note(item, item.text.value + '@' + size);
    return texts.EndFrame(list);
}

TEST(FormerTextKeysTest, AChangedValueHandsBackEveryKeyOfTheValueBeforeOnce) {
    FormerTextKeys texts;
    EXPECT_EQ(Frame(texts, {Label(1, "00:11")}), Keys{});
    EXPECT_EQ(Frame(texts, {Label(1, "00:11")}, "80x20"), Keys{}) << "the same value at another size";
    // Keys gather over frames for as long as the value stays, so the 40x10 key comes back although
    // the frame just before drew only at 80x20.
    EXPECT_EQ(Frame(texts, {Label(1, "00:12")}), (Keys{"00:11@40x10", "00:11@80x20"}));
    EXPECT_EQ(Frame(texts, {Label(1, "00:12")}), Keys{}) << "handed back once";
}

TEST(FormerTextKeysTest, AKeyAnotherTextDrawsInTheSameFrameIsKept) {
    FormerTextKeys texts;
    Frame(texts, {Label(1, "0"), Label(2, "0")});
    EXPECT_EQ(Frame(texts, {Label(1, "1"), Label(2, "0")}), Keys{});
}

TEST(FormerTextKeysTest, ATextNoLongerShownIsForgottenAndItsKeysLeftToTheCache) {
    FormerTextKeys texts;
    Frame(texts, {Label(1, "Moves: 3")});
    EXPECT_EQ(Frame(texts, {}), Keys{});
    EXPECT_EQ(Frame(texts, {Label(1, "Moves: 4")}), Keys{}) << "its former value is no longer known";
}

}  // namespace
}  // namespace velmora
