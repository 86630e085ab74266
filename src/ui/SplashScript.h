#pragma once

#include "platform/Component.h"

namespace velmora {

class Object;

/// The splash screen: shown at start, replaced by the game panel after 3.5 s.
class SplashScript : public Component {
public:
    static constexpr double SPLASH_SECONDS = 3.5;

    Object* GamePanel = nullptr;

    void OnEnable() override;

private:
    Routine GoToGame();
};

}  // namespace velmora
