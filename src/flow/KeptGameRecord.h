#pragma once

#include <optional>
#include <string>

#include "flow/KeptGame.h"

namespace velmora {

class Engine;

/// The kept game's record in the store ("GameInProgress"), as the controller writes it after every
/// change and reads it back at the next start. A damaged record that cannot be set aside is held:
/// it is all the player has of that game, so for the rest of the run nothing writes over it or
/// deletes it, and the run's games are kept in memory only.
class KeptGameRecord {
public:
    /// Writes `text` as the record (unless one is held) and saves the store.
    void Write(Engine& engine, const std::string& text);
    /// Reads the record into `kept`, `problem` saying what is wrong with one that is no game;
    /// nothing when the store holds no record.
    std::optional<KeptGame::Reading> Read(Engine& engine, KeptGame& kept, std::string& problem) const;
    /// Sets a record that cannot be brought back aside for `problem`, or holds it when that fails.
    void SetAside(Engine& engine, const std::string& problem);
    /// Deletes the record of a game that is over, unless one is held.
    void Delete(Engine& engine);

private:
    bool _held = false;
};

}  // namespace velmora
