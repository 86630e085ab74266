#pragma once

namespace velmora {

class Engine;

/// Gives the engine the outside services that work on the device alone: the game's own adverts
/// and the local leaderboard (the reminder scheduler is the back-end's to choose).
void InstallLocalServices(Engine& engine);

}  // namespace velmora
