/*
 * Exercises a single Card built from the scene's template: how its face number fixes value, suit
 * and colour, how stored preferences choose its pictures, and how flipping and lifting change it.
 * The fixture makes the card and hands it the image manager and a face before each test. Picture
 * checks compare the card's own fields with what its image holder displays, since a flip changes
 * the two at different times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "cards/Card.h"
#include "cards/CardImageManager.h"
#include "cards/ImageHolder.h"
#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

/// A card made from the scene's card template, before any deal (nothing has written the
/// face-set or back keys yet).
class CardTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Object* object = engine().Scene().Instantiate("card", engine().Scene().Root());
        // A fatal failure in SetUp keeps the test body from running, so no test uses a null card.
        ASSERT_NE(object, nullptr);
        _card = object->GetComponent<Card>();
        _card->SetCardImageManager(&images());
        // Face 30 is the five of suit 2, and 7 is the card's sequence. Later tests rely on both,
        // through picture index 30 and the name "PlayCard7".
        _card->SetData(30, 7);
    }

    Card& card() { return *_card; }
    CardImageManager& images() { return *master().GameObject().GetComponent<CardImageManager>(); }
    // The picture on display, which during a flip can lag behind the card's visible side.
    Picture Shown() { return card()._imageHolder->overrideImage->image->picture; }
    int LogLinesAbout(std::string_view fragment) {
        const auto& lines = engine().GetLog().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }

private:
    Card* _card = nullptr;
};

TEST_F(CardTest, TheFaceIndexFixesValueSuitAndColour) {
    struct Case {
        int face;
        int value;
        int suit;
        int colour;
    };
    // The first and last face of each suit, plus one from the middle. Face 30 gives suit 30 / 13 =
    // 2 and value 30 % 13 + 1 = 5; suits 2 and 3 have colour 1.
    const Case cases[] = {
        {0, 1, 0, 0},  {12, 13, 0, 0}, {13, 1, 1, 0}, {25, 13, 1, 0}, {26, 1, 2, 1},
        {30, 5, 2, 1}, {38, 13, 2, 1}, {39, 1, 3, 1}, {51, 13, 3, 1},
    };
    for (const Case& c : cases) {
        card().SetData(c.face, 3);
        EXPECT_EQ(card().cardValue, c.value) << "face " << c.face;
        EXPECT_EQ(card().cardSuite, c.suit) << "face " << c.face;
        EXPECT_EQ(card().cardColor, c.colour) << "face " << c.face;
        EXPECT_EQ(card().imageSeq, c.face);
    }
}

TEST_F(CardTest, ANewCardLiesFaceDownOnTheDealPileNamedByItsCardIndex) {
    EXPECT_EQ(card().sequence, 7);
    EXPECT_EQ(card().ownerDeckIndex, 11);
    EXPECT_FALSE(card().frontVisible);
    EXPECT_EQ(card().CardInformation, "PlayCard7");
    EXPECT_EQ(card().GameObject().Name(), "PlayCard7");
}

TEST_F(CardTest, TheFaceSetIsTheSecondOnlyWhenCardFaceIsOne) {
    struct Case {
        std::optional<int> stored;
        bool secondSet;
    };
    // The case without a stored value must come first, because the later ones write the key and
    // nothing removes it again.
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    // The card starts face down, so it is turned up for the displayed picture to be a face.
    card().frontVisible = true;
    for (const Case& c : cases) {
        if (c.stored) {
            engine().Store().SetInt(Card::CARD_FACE, *c.stored);
        } else {
            ASSERT_FALSE(engine().Store().HasKey(Card::CARD_FACE));
        }
        card().SetFaces();
        const Picture expected = (c.secondSet ? images().FaceImages_SDCH_2 : images().FaceImages_SDCH_1)[30];
        EXPECT_EQ(card().front, expected) << "CardFace " << c.stored.value_or(-99);
        EXPECT_EQ(Shown(), expected) << "CardFace " << c.stored.value_or(-99);
    }
}

TEST_F(CardTest, TheBackIsTheOneCardBackNamesAndAnUnknownOneReadsAsTheFirstWithOneLogLine) {
    struct Case {
        std::optional<int> stored;
        std::size_t back;
    };
    // The unset case comes first here too. The value 5 appears twice, with -1 between, so that the
    // log is tested against a repeated unknown back as well as a different one.
    const Case cases[] = {{std::nullopt, 0}, {1, 1}, {0, 0}, {5, 0}, {-1, 0}, {5, 0}};
    ASSERT_GE(images().cardBacks.size(), 2u);
    for (const Case& c : cases) {
        if (c.stored) {
            engine().Store().SetInt(Card::CARD_BACK, *c.stored);
        } else {
            ASSERT_FALSE(engine().Store().HasKey(Card::CARD_BACK));
        }
        card().SetBacks();
        EXPECT_EQ(card().back, images().cardBacks[c.back]) << "CardBack " << c.stored.value_or(-99);
        EXPECT_EQ(Shown(), images().cardBacks[c.back]) << "CardBack " << c.stored.value_or(-99);
    }
    // Three of the reads above were of unknown backs (5, -1, 5), and together they may log one
    // line.
    EXPECT_EQ(LogLinesAbout("CardBack"), 1) << "one line however often an unknown back is read";
}

TEST_F(CardTest, AFlipTurnsTheCardAtOnceAndItsPictureATenthOfASecondLater) {
    card().SetImages();
    const Picture back = card().back;
    ASSERT_EQ(Shown(), back);

    card().Flip();
    EXPECT_TRUE(card().frontVisible) << "the rules see the new side at once";
    engine().Store().SetInt(Card::CARD_FACE, 1);  // the picture reads the face set when it changes
    // The tenth of a second is six frames here: after five the back still shows, and the sixth
    // brings the face.
    Frames(5);
    EXPECT_EQ(Shown(), back);
    Frames(1);
    EXPECT_EQ(Shown(), images().FaceImages_SDCH_2[30]);

    // Two flips within 0.1 s: the card shows the side of the last one.
    card().Flip();
    Frames(3);
    card().Flip();
    EXPECT_TRUE(card().frontVisible);
    // Six frames have now passed since the first of the two flips. Its picture change falls due
    // here but must show the side the card has now, not the back it was turned to then. The next
    // three frames do the same for the second flip.
    Frames(3);
    EXPECT_EQ(Shown(), images().FaceImages_SDCH_2[30]);
    Frames(3);
    EXPECT_EQ(Shown(), images().FaceImages_SDCH_2[30]);
}

TEST_F(CardTest, LiftingALiftedCardOrLoweringALoweredOneChangesNothing) {
    ImageHolder& holder = *card()._imageHolder;
    Object& object = card().GameObject();
    // Checks scale, shadow offset and the enlarged flag together, since a repeated call could
    // upset one and leave the others right.
    const auto expectState = [&](Vector3 scale, Vector3 shadow, const char* when) {
        EXPECT_EQ(object.localScale, scale) << when;
        EXPECT_EQ(holder.shadow->localPosition, shadow) << when;
        EXPECT_EQ(holder._isEnlarged, scale.x != 1) << when;
    };
    holder.Effects_LiftCard(false);
    expectState({1, 1, 1}, {0, 0, 0}, "lowered before any lift");
    holder.Effects_LiftCard(true);
    expectState({1.3f, 1.3f, 1.3f}, {10, -30, 0}, "lifted");
    holder.Effects_LiftCard(true);
    // A lift sets the scale and does not multiply it: a second one that compounded would give
    // 1.69.
    expectState({1.3f, 1.3f, 1.3f}, {10, -30, 0}, "lifted twice");
    holder.Effects_LiftCard(false);
    expectState({1, 1, 1}, {0, 0, 0}, "lowered");
    holder.Effects_LiftCard(false);
    expectState({1, 1, 1}, {0, 0, 0}, "lowered twice");
}

}  // namespace
}  // namespace velmora
