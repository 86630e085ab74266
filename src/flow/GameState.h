#pragma once

#include <string_view>

namespace velmora {

/// Where one game stands; cards can be picked up only while `playing`.
enum class GameState { playing = 0, pausing = 1, gameover = 2, gamewon = 3, gameAuto = 4 };

constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::playing:
            return "playing";
        case GameState::pausing:
            return "pausing";
        case GameState::gameover:
            return "gameover";
        case GameState::gamewon:
            return "gamewon";
        case GameState::gameAuto:
            return "gameAuto";
    }
    return "unknown";
}

}  // namespace velmora
