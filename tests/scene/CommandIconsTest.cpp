// The bar's and the menu sheet's buttons: each command shows its own sign, so a player tells
// them apart at a glance and never takes the Menu button for More games.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

class CommandIconsTest : public GameFixture {};

TEST_F(CommandIconsTest, EveryButtonOfTheBarAndTheMenuSheetHasItsOwnIcon) {
    std::map<std::string, std::string> commandOfIcon;
    for (const char* parent : {"BottomBar", "MenuSheet"}) {
        const Object* holder = engine().Scene().FindByName(parent);
        ASSERT_NE(holder, nullptr) << parent;
        std::vector<const Object*> pending{holder};
        while (!pending.empty()) {
            const Object* object = pending.back();
            pending.pop_back();
            for (std::size_t i = 0; i < object->ChildCount(); ++i) pending.push_back(object->Child(i));
            if (!object->button || !object->button->onClick) continue;
            const Object* icon = object->FindChild("Icon");
            if (!icon || !icon->image) continue;
            const std::string name = engine().Pictures().NameOf(icon->image->picture);
            const auto [seen, added] = commandOfIcon.emplace(name, object->Name());
            EXPECT_TRUE(added) << object->Name() << " shows " << name << " as " << seen->second << " does";
        }
    }
    EXPECT_GE(commandOfIcon.size(), 12u) << "the bar's five and the sheet's eight";
    EXPECT_EQ(commandOfIcon["icon/menu"], "MenuButton");
}

}  // namespace
}  // namespace velmora
