#pragma once

#include "platform/Component.h"

namespace velmora {

/// On each of the services' full-screen panels (the house advert, the leaderboard). A phone's own
/// advert or games-service screen stops the game altogether; ours are drawn by the game, so the
/// panel holds the game's clock while it covers the table, and the player loses no time to it.
class ClockCoverScript : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velmora
