#pragma once

#include "app/driver/Driver.h"
#include "app/driver/LaunchOptions.h"
#include "platform/Engine.h"

namespace velmora {

/// The game as velmora-headless runs it: the engine on the launch options (which open the
/// store), the wall clock set when asked, the table scene loaded, and the driver past its first
/// frame. Quitting (Engine::Quit, which saves the store) is the owner's call. Tests boot through it too, so a
/// script a test prints replays alike in the program.
class HeadlessGame {
public:
    explicit HeadlessGame(const LaunchOptions& options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& GetEngine() { return _engine; }
    Driver& GetDriver() { return _driver; }

private:
    Engine _engine;
    Driver _driver;
};

}  // namespace velmora
