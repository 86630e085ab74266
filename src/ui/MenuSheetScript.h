#pragma once

#include <functional>

#include "platform/Component.h"

namespace velmora {

/// The sheet of the commands a player wants now and then (settings, statistics, the leaderboard,
/// help, more games, rating, sound), one tap away from the bar's menu button, so that the bar
/// keeps only what every game uses and each of its buttons is a thumb wide.
/// - Opening it pauses nothing: it only covers the table until one of its buttons, its backdrop
///   or the back key closes it.
/// - A sheet button closes the sheet first, then does what the bar's button did.
class MenuSheetScript : public Component {
public:
    /// The sheet's card, bottom-anchored in the panel, and the bar it rises from.
    Object* sheet = nullptr;
    const Object* bar = nullptr;
    /// The blank between the bar and the sheet, and the least between the sheet and a screen's side.
    static constexpr float GAP = 16;

    /// Keeps the sheet just over the bar, inside the safe area (the panel's backdrop reaches under
    /// the home bar), at the thumb scale or narrower where the screen is.
    void Update() override;
    /// The bar's menu button: shows the sheet over the table.
    void MenuFn();
    void Close();
    bool IsOpen() const;
    /// The action of a sheet button: the sheet closes, then `command` runs.
    std::function<void()> Command(std::function<void()> command);
};

}  // namespace velmora
