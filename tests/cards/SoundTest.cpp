/*
 * Drives the game through its buttons and through direct calls on the sound manager. The results
 * are read from the playing state of the audio sources, the engine's log of sound events and the
 * stored sound preference. Clicks and moves are checked on SoundSource and the deal on DistSource,
 * so a new click can cut a move but leaves the deal running.
 */
#include <gtest/gtest.h>

#include "cards/PreferenceKeys.h"
#include "cards/SoundManagerScript.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

class SoundTest : public GameFixture {
protected:
    SoundManagerScript& sounds() { return master().Sounds(); }
};

TEST_F(SoundTest, WithSoundOffNothingPlaysAndARunningSoundIsCut) {
    StartPlaying();
    sounds().PlayCardSwapping();
    ASSERT_TRUE(sounds().SoundSource->IsPlaying());
    Do("press MenuButton");
    Do("press SoundButton");
    EXPECT_EQ(PrefInt(PreferenceKeys::SOUNDS, 1), 0);
    // The log keeps earlier events, among them the Play of the swap above, so only entries from
    // this index on are judged.
    const auto before = engine().Audio().Events().size();
    sounds().PlayClickSound();
    EXPECT_FALSE(sounds().SoundSource->IsPlaying()) << "cut although sound is off";
    sounds().PlayDistribute();
    sounds().PlayCardReveal();
    for (auto i = before; i < engine().Audio().Events().size(); ++i) {
        EXPECT_EQ(engine().Audio().Events()[i].kind, SoundEvent::Kind::Stop) << "nothing plays";
    }
}

TEST_F(SoundTest, TheSoundButtonTogglesAndShowsTheSetting) {
    struct Case {
        int stored;
        bool present;
        int afterOnePress;
    };
    // With nothing stored the setting counts as 1, so a press gives 0. A stored 5 acts like 0: the
    // indicator is inactive and a press gives 1.
    const Case cases[] = {{1, false, 0}, {0, true, 1}, {5, true, 1}};
    for (const Case& c : cases) {
        Boot();
        if (c.present) engine().Store().SetInt(PreferenceKeys::SOUNDS, c.stored);
        StartPlaying();
        Object& indicator = *game().soundOffBtn->Child(0);
        EXPECT_EQ(indicator.ActiveSelf(), c.stored == 1) << c.stored;
        game().SoundBtnFn();
        EXPECT_EQ(PrefInt(PreferenceKeys::SOUNDS, 1), c.afterOnePress) << c.stored;
        EXPECT_EQ(indicator.ActiveSelf(), c.afterOnePress == 1) << c.stored;
    }
}

TEST_F(SoundTest, AMoveSoundCutsTheClickAndRestartsItself) {
    StartPlaying();
    sounds().PlayClickSound();
    sounds().PlayCardSwapping();
    Step(0.05);
    sounds().PlayCardSwapping();
    const auto& events = engine().Audio().Events();
    ASSERT_GE(events.size(), 4u);
    const auto last = events.end();
    EXPECT_EQ((last - 1)->clip, "swap");
    EXPECT_EQ((last - 1)->kind, SoundEvent::Kind::Play);
    EXPECT_EQ((last - 2)->kind, SoundEvent::Kind::Stop) << "the running move sound was cut first";
}

TEST_F(SoundTest, TheDealSoundRunsBesideClicksUntilTheLastCard) {
    // These steps add up to 4.4 s, which falls inside the deal, as does the further 0.3 s after
    // the click.
    Step(3.5);
    Step(0.9);  // the cards are flying
    ASSERT_TRUE(sounds().DistSource->IsPlaying());
    sounds().PlayClickSound();
    Step(0.3);
    EXPECT_TRUE(sounds().DistSource->IsPlaying()) << "a click does not cut the deal";
    FinishDeal();
    EXPECT_FALSE(sounds().DistSource->IsPlaying());
    // One Play covers the whole deal rather than one for each card.
    EXPECT_EQ(PlaysOf("deal"), 1);
}

}  // namespace
}  // namespace velmora
