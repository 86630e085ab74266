// The daily reminder scheduled when the game goes to the background, and the play-time clock.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/MasterScript.h"
#include "menus/NotificationScript.h"
#include "platform/WallClock.h"
#include "scene/TableScene.h"
#include "support/GameFixture.h"
#include "support/LondonTimeZone.h"

namespace velmora {
namespace {

class ReminderTest : public GameFixture {
protected:
    // Sets the time on one fixed day and then pauses, as it is the pause that schedules the
    // reminder. The clock has to be set first, because the delay is worked out from it.
    void PauseAt(const char* time) {
        Do(std::string("now \"2026-03-10 ") + time + "\"");
        Do("pause");
    }
    const std::vector<ScheduledNotification>& Pending() { return engine().Notifications().Pending(); }
};

/// A system that must be asked before it shows reminders, as a browser is: it records each
/// question and holds the answer until the test gives it.
class AskingScheduler : public NotificationScheduler {
public:
    using NotificationScheduler::NotificationScheduler;
    // Stays false until Answer(true), so a reminder that is on in the store still counts as not
    // allowed by the system.
    bool Allowed() const override { return granted; }
    // Keeps only the latest question's callback. Nothing is answered here, which lets a test look
    // at the state between question and answer.
    void AskLeave(std::function<void(bool)> answer) override {
        ++questions;
        waiting = std::move(answer);
    }
    void Answer(bool allow) {
        granted = allow;
        // The permission is set before the callback runs, so the callback already sees the new
        // state. Emptying `waiting` first means that a second Answer calls nothing, and that a
        // question asked from inside the callback is kept.
        if (waiting) std::exchange(waiting, nullptr)(allow);
    }
    bool granted = false;
    int questions = 0;
    std::function<void(bool)> waiting;
};

class ReminderLeaveTest : public ReminderTest {
protected:
    void SetUp() override {
        ReminderTest::SetUp();
        // The base SetUp must have run, since the scheduler needs the engine's wall clock. It is
        // put in before the game starts to play. The engine takes ownership, so `asking` is a
        // plain observer that is valid only while the engine keeps this scheduler.
        auto scheduler = std::make_unique<AskingScheduler>(engine().Wall());
        asking = scheduler.get();
        engine().SetNotificationScheduler(std::move(scheduler));
        StartPlaying();
    }
    void OpenSettings() {
        Do("press MenuButton");
        Do("press SettingsButton");
        Step(0.25);
    }
    bool ShownOn() { return engine().Scene().FindByName("ReminderToggleOn")->ActiveSelf(); }
    AskingScheduler* asking = nullptr;
};

TEST_F(ReminderLeaveTest, TheQuestionComesWhenThePlayerTurnsTheReminderOnAndNeverAtACardMove) {
    Do("tap " + std::to_string(master().Deck().tableauDeckArray[0].back()));
    Step(0.5);
    EXPECT_EQ(asking->questions, 0) << "a card move asks nothing";
    OpenSettings();
    // The switch shows on only when the store and the system both agree.
    EXPECT_FALSE(ShownOn()) << "on in the store, but the system has not allowed it";
    Do("press ReminderToggle");
    Step(0.2);
    EXPECT_EQ(asking->questions, 1);
    // Until this answer the press has only asked; the callback is what turns the switch on.
    asking->Answer(true);
    EXPECT_TRUE(ShownOn());
    // The fallback of 1 makes an absent key count as on, the same default the game uses.
    EXPECT_EQ(PrefInt(PreferenceKeys::NOTIF, 1), 1);
    Do("press ReminderToggle");
    Step(0.2);
    EXPECT_FALSE(ShownOn()) << "turned off";
    EXPECT_EQ(PrefInt(PreferenceKeys::NOTIF, 1), 0);
    EXPECT_EQ(asking->questions, 1) << "turning it off asks nothing";
}

TEST_F(ReminderLeaveTest, ARefusalLeavesTheReminderOffAndSaysSo) {
    OpenSettings();
    Do("press ReminderToggle");
    Step(0.2);
    ASSERT_EQ(asking->questions, 1);
    asking->Answer(false);
    EXPECT_FALSE(ShownOn());
    // The refusal is stored as 0, so the switch does not go back to the default of on.
    EXPECT_EQ(PrefInt(PreferenceKeys::NOTIF, 1), 0);
    EXPECT_NE(Do("log").find("not allowed"), std::string::npos);
}

TEST_F(ReminderTest, APauseSchedulesOneReminderForTheNextFiveInTheAfternoon) {
    struct Case {
        const char* what;
        const char* pausedAt;
        double delay;
        const char* due;
    };
    // Exactly 17:00 counts as already past, so the wait is a whole day of 86400 s. From 23:30 it
    // is 30 minutes to midnight plus 17 hours, 63000 s in all.
    const Case cases[] = {
        {"a second before", "16:59:59", 1, "2026-03-10 17:00:00"},
        {"on the hour: a day later", "17:00:00", 86400, "2026-03-11 17:00:00"},
        {"late in the evening", "23:30:00", 17 * 3600 + 30 * 60, "2026-03-11 17:00:00"},
        {"just after midnight", "00:00:01", 17 * 3600 - 1, "2026-03-10 17:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        PauseAt(c.pausedAt);
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(Pending()[0].delaySeconds, c.delay);
        const auto dump = nlohmann::json::parse(Do("dump"));
        EXPECT_EQ(dump["services"]["reminders"][0]["due"], c.due);
        EXPECT_EQ(Pending()[0].notification.title, "Velmora FreeCell");
        EXPECT_EQ(Pending()[0].notification.message, "Come and play some FreeCell.");
        EXPECT_EQ(Pending()[0].notification.smallIconColor, (Color{0, 0, 1, 1}));
    }
}

// The reminder comes at 17:00 on the local clock, not a day's seconds later, over either change.
TEST_F(ReminderTest, TheReminderKeepsToFiveOClockOverTheNightsTheClocksChange) {
    // Stands before the first Boot, so every time in the loop is read in this zone.
    LondonTimeZone london;
    if (!LondonTimeZone::Active()) GTEST_SKIP() << "this platform's local time zone cannot be set here";
    struct Case {
        const char* what;
        const char* pausedAt;
        double delay;
        const char* due;
    };
    // The wait is real elapsed time, not the clock's difference. From 18:00 to 17:00 the clock
    // shows 23 hours; the hour skipped in spring makes that 22, and the hour repeated in autumn
    // makes it 24. 00:30 is still before the spring change, so 16:30 hours become 15:30.
    const Case cases[] = {
        {"the evening before the clocks go forward", "2027-03-27 18:00:00", 22 * 3600, "2027-03-28 17:00:00"},
        {"the night they go forward", "2027-03-28 00:30:00", 15 * 3600 + 30 * 60, "2027-03-28 17:00:00"},
        {"the evening before they go back", "2027-10-30 18:00:00", 24 * 3600, "2027-10-31 17:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        Do(std::string("now \"") + c.pausedAt + "\"");
        Do("pause");
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(Pending()[0].delaySeconds, c.delay);
        const auto dump = nlohmann::json::parse(Do("dump"));
        EXPECT_EQ(dump["services"]["reminders"][0]["due"], c.due);
        // Moving the clock to the due time and delivering shows that the delay really ends then,
        // not just that the two texts agree.
        Do(std::string("now \"") + c.due + "\"");
        Do("service notify");
        EXPECT_EQ(engine().Notifications().DeliveredCount(), 1);
    }
}

TEST_F(ReminderTest, AResumeCancelsEveryReminder) {
    PauseAt("12:00:00");
    Do("resume");
    EXPECT_TRUE(Pending().empty());
}

TEST_F(ReminderTest, WithTheReminderOffAPauseSchedulesNothingAndAnOldOneGoesAtTheResume) {
    // Two pauses with a resume between them must leave one reminder and not two. Only then is the
    // option switched off, so the empty list at the end comes from the option.
    PauseAt("12:00:00");
    Do("resume");
    PauseAt("12:00:10");
    ASSERT_EQ(Pending().size(), 1u);
    Do("resume");
    engine().Store().SetInt(PreferenceKeys::NOTIF, 0);
    PauseAt("12:00:20");
    EXPECT_TRUE(Pending().empty());
}

TEST(ReminderStartTest, StartingTheGameCancelsAReminderLeftFromBefore) {
    Engine engine(EngineConfig{});
    // Built without the fixture, because the reminder has to be waiting in the scheduler before
    // the scene is loaded.
    engine.Notifications().Schedule({"left over", "", {}, "", ""}, 60);
    TableScene::Load(engine);
    EXPECT_TRUE(engine.Notifications().Pending().empty());
}

TEST_F(ReminderTest, ADueReminderIsDeliveredOnce) {
    PauseAt("16:59:58");
    Do("now \"2026-03-10 17:00:00\"");
    Do("service notify");
    EXPECT_EQ(engine().Notifications().DeliveredCount(), 1);
    // Delivery takes the reminder off the list, so a later delivery run has nothing left to show
    // again.
    EXPECT_TRUE(Pending().empty());
}

TEST_F(ReminderTest, GlobalTimeCountsRunningSecondsOnly) {
    // Read at pauses: while the game's clock runs, a second is counted on the clock's next second.
    Step(10.0);
    Do("pause");
    EXPECT_EQ(PrefInt(PreferenceKeys::GLOBAL_TIME), 10);
    // These 30 s pass while the game is paused and must not be counted: the total goes from 10 to
    // 15, not to 45.
    Step(30.0);
    Do("resume");
    EXPECT_EQ(PrefInt(PreferenceKeys::GLOBAL_TIME), 10);
    Step(5.0);
    Do("pause");
    EXPECT_EQ(PrefInt(PreferenceKeys::GLOBAL_TIME), 15);
}

TEST_F(ReminderTest, GlobalTimeStopsAtItsLimit) {
    // One below the largest 32-bit signed value. The first second reaches the limit, and the two
    // after it must leave it there instead of overflowing.
    engine().Store().SetInt(PreferenceKeys::GLOBAL_TIME, 2147483646);
    Step(3.0);
    EXPECT_EQ(PrefInt(PreferenceKeys::GLOBAL_TIME), 2147483647);
}

}  // namespace
}  // namespace velmora
