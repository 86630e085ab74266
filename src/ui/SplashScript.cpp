#include "ui/SplashScript.h"

#include "platform/Object.h"

namespace velmora {

void SplashScript::OnEnable() {
    StartRoutine(GoToGame());
}

Routine SplashScript::GoToGame() {
    co_await Wait(SPLASH_SECONDS);
    // Hiding our own object ends this routine at its next wait; the rest of this step still runs.
    GameObject().SetActive(false);
    if (GamePanel) GamePanel->SetActive(true);
}

}  // namespace velmora
