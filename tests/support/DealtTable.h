#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/Driver.h"
#include "platform/Engine.h"
#include "scene/TableScene.h"

namespace velmora {

/// The real table on a 540 x 960 phone screen, dealt and settled, for tests that drive it the
/// way a back-end's raw input does and read it back through the driver.
struct DealtTable {
    Engine engine{EngineConfig{.screen = {.width = 540, .height = 960}}};
    Driver driver{engine, 60};

    DealtTable() {
        TableScene::Load(engine);
        driver.RunFrames(1);
        driver.Execute("run 6");
    }
    /// Where card `card` lies on the screen.
    Vector2 CardAt(int card) {
        const auto answer = nlohmann::json::parse(*driver.Execute("card " + std::to_string(card)));
        return {answer["x"].get<float>(), answer["y"].get<float>()};
    }
    /// The driver's dump of the game.
    nlohmann::json Dump() { return nlohmann::json::parse(driver.Execute("dump").value()); }
};

}  // namespace velmora
