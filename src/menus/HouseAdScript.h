#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace velmora {

class Object;

/// The game's own interstitial: a full-screen panel with a FreeCell tip, shown for the house
/// advertising SDK (the scene makes it the SDK's presenter) and closed by its button or the back
/// key. Each showing gives the next tip.
class HouseAdScript : public Component {
public:
    using Tip = std::array<std::string, 2>;

    /// The tip's two lines of text, set when the scene is authored.
    std::array<Object*, 2> tipLines{};
    std::vector<Tip> tips;

    /// Shows the panel; `onClosed` runs when the player closes it.
    void Open(std::function<void()> onClosed);
    void Close();
    bool IsOpen() const;

private:
    std::function<void()> _onClosed;
    std::size_t _nextTip = 0;
};

}  // namespace velmora
