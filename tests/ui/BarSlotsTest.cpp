/*
 * Checks how the bottom bar shares its width among the buttons that are shown, on screens from 4:3
 * to 22:9 in both orientations. Each screen gets a fresh boot and deal; one button is then hidden,
 * the layout is run again and the slots are measured in world units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/BottomBarManagerScript.h"

namespace velmora {
namespace {

struct BarScreen {
    const char* what;
    int width;
    int height;
    DeviceOrientation device;
};

class BarSlotsTest : public GameFixture {};

TEST_F(BarSlotsTest, EveryShownButtonHasAnEqualSlotInsideTheBarOnEveryScreen) {
    const BarScreen screens[] = {
        {"portrait 4:3", 1536, 2048, DeviceOrientation::Portrait},
        {"portrait 16:9", 720, 1280, DeviceOrientation::Portrait},
        {"portrait 1.95, outside every band", 1080, 2106, DeviceOrientation::Portrait},
        {"portrait 19.5:9", 1080, 2340, DeviceOrientation::Portrait},
        {"portrait 22:9", 1080, 2640, DeviceOrientation::Portrait},
        {"landscape 4:3", 2048, 1536, DeviceOrientation::LandscapeLeft},
        {"landscape 16:9", 1280, 720, DeviceOrientation::LandscapeLeft},
        {"landscape 22:9", 2640, 1080, DeviceOrientation::LandscapeRight},
    };
    for (const BarScreen& screen : screens) {
        SCOPED_TRACE(screen.what);
        Boot(
            {.screen = {.width = screen.width, .height = screen.height, .deviceOrientation = screen.device}});
        StartPlaying();
        Object& bar = master().BottomBar().GameObject();
        Object& row = *bar.Child(0);
        row.Child(1)->SetActive(false);  // a hidden button gives up its slot
        // Hiding comes first, so that this layout run divides the bar among the buttons left.
        master().BottomBar().AlignBottomBar();
        const Rect outer = bar.WorldRect();
        EXPECT_GE(outer.xMin, engine().ScreenToWorld({0, 0}).x - 0.5f) << "the bar stays on the screen";
        std::vector<Rect> slots;
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            if (row.Child(i)->ActiveSelf()) slots.push_back(row.Child(i)->WorldRect());
        }
        // The checks of the first and last slot need a list that is not empty, so a wrong count
        // ends the test here.
        ASSERT_EQ(slots.size(), row.ChildCount() - 1);
        // Each button fills its slot but for the blank between two buttons, half of it on each side.
        const float gap = BottomBarManagerScript::BUTTON_GAP * row.WorldScale().x;
        EXPECT_NEAR(slots.front().xMin, outer.xMin + gap / 2, 0.5f)
            << "the first slot starts at the bar's edge";
        EXPECT_NEAR(slots.back().xMax, outer.xMax - gap / 2, 0.5f) << "the last slot ends at the other";
        // Equal widths and gaps make the slots fill the bar exactly: five buttons in a bar 500
        // wide with a gap of 10 are 90 wide each, since 5 * 90 + 5 * 10 = 500.
        for (std::size_t i = 1; i < slots.size(); ++i) {
            EXPECT_NEAR(slots[i].Width(), slots[0].Width(), 0.01f) << "slot " << i;
            EXPECT_NEAR(slots[i].xMin, slots[i - 1].xMax + gap, 0.01f)
                << "slot " << i << " follows the one before";
        }
    }
}

}  // namespace
}  // namespace velmora
