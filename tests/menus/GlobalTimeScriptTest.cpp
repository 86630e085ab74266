#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

class GlobalTimeScriptTest : public GameFixture {
protected:
    /// The boot runs the first frame, on which the count starts.
    void SetUp() override {
        GameFixture::SetUp();
        _started = engine().Clock().Now();
    }
    int Counted() { return PrefInt(PreferenceKeys::GLOBAL_TIME); }
    int WholeSecondsRun() {
        return static_cast<int>(
            std::floor(engine().Clock().Now() - _started + GameScript::SECOND_END_TOLERANCE));
    }
    /// Runs frame by frame: the count is never ahead of the seconds run, nor more than one behind.
    void RunChecked(double seconds) {
        for (long frame = 0; frame < std::lround(seconds * FPS); ++frame) {
            Frames(1);
            ASSERT_LE(Counted(), WholeSecondsRun()) << "at " << engine().Clock().Now();
            ASSERT_GE(Counted(), WholeSecondsRun() - 1) << "at " << engine().Clock().Now();
        }
    }

    double _started = 0;
};

TEST_F(GlobalTimeScriptTest, WhileTheGameIsPlayedTheTotalTimeCountsOnTheClocksFrames) {
    StartPlaying();
    std::vector<long> clockFrames;
    std::vector<long> totalTimeFrames;
    for (long frame = 0; frame < 10 * FPS; ++frame) {
        const int time = game().totalTime;
        const int counted = Counted();
        Frames(1);
        if (game().totalTime != time) clockFrames.push_back(frame);
        if (Counted() != counted) totalTimeFrames.push_back(frame);
    }
    // A table at rest wakes once a second: the total time counts on the clock's frames, each second
    // at most one clock second late.
    EXPECT_EQ(clockFrames.size(), 10u);
    EXPECT_GE(totalTimeFrames.size(), 9u);
    for (long frame : totalTimeFrames)
        EXPECT_NE(std::find(clockFrames.begin(), clockFrames.end(), frame), clockFrames.end()) << frame;
}

TEST_F(GlobalTimeScriptTest, EverySecondRunIsCountedOnceWhetherTheClockRunsOrIsHeld) {
    RunChecked(3.5);
    FinishDeal();
    RunChecked(2.3);
    Do("press MenuButton");
    Do("press SettingsButton");
    RunChecked(3.4);
    Do("press SettingsCloseButton");
    RunChecked(4.1);
    Do("pause");
    EXPECT_EQ(Counted(), WholeSecondsRun())
        << "the seconds counted late are counted before the store is saved";
    Do("resume");
    RunChecked(2.7);
    Do("pause");
    EXPECT_EQ(Counted(), WholeSecondsRun());
}

}  // namespace
}  // namespace velmora
