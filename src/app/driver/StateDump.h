#pragma once

#include <string>

namespace velmora {

class Engine;

/// The state of the game as one line of JSON, for the driver's `dump`.
class StateDump {
public:
    static std::string Dump(Engine& engine);
};

}  // namespace velmora
