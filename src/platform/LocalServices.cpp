/*
 * Builds the advertising and games services and hands both to the engine, whose store, wall clock
 * and log the games service borrows.
 */
#include "platform/LocalServices.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/HouseAdvertisingSdk.h"
#include "platform/LocalGamesService.h"

namespace velmora {

void InstallLocalServices(Engine& engine) {
    engine.SetAdvertisingSdk(std::make_unique<HouseAdvertisingSdk>());
    engine.SetGamesService(
        std::make_unique<LocalGamesService>(engine.Store(), engine.Wall(), engine.GetLog()));
}

}  // namespace velmora
