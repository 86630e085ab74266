#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora {

class Engine;

/// The driver's hand on the outside services: `service EVENT [ARG]` answers for the scripted
/// advertising SDK and games service the way the real ones would, and the dump shows where
/// each service stands.
class ServiceEvents {
public:
    /// Runs `service EVENT [ARG]` (words[0] is "service"); the JSON answer.
    static std::string Apply(Engine& engine, const std::vector<std::string>& words);
    /// The advert slot, the leaderboard and the pending reminders.
    static nlohmann::ordered_json Dump(Engine& engine);
};

}  // namespace velmora
