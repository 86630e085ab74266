#pragma once

#include <optional>
#include <string>

#include "platform/StoreStorage.h"

namespace velmora {

class Log;

/// The store in the page's local storage under one key. localStorage writes one value at a
/// time and synchronously, so a write is whole or not at all; a full storage fails the write
/// (the store says so once, and again when saving works). Damaged values go aside under `<key>.damaged-N`,
/// the first free N from 1. Two tabs of the game share the storage: a tab that finds the stored text changed
/// since it last read or wrote it refuses to write over it (the other tab's statistics are newer) and the
/// page tells the player to reload.
class LocalStorage : public StoreStorage {
public:
    static constexpr int MAX_ASIDE_NUMBER = 1000;

    LocalStorage(std::string key, Log& log) : _key(std::move(key)), _log(log) {}

    const std::string& Name() const override { return _key; }
    ReadOutcome Read(std::string& text) override;
    bool Write(const std::string& text, std::string& failure) override;
    std::string MoveAside() override;
    std::string CopyAside() override;
    /// Under `<key>.<part>.damaged-N`.
    std::string KeepAside(const std::string& part, const std::string& text) override;

private:
    enum class Found { Missing, Found, Refused };
    Found Get(const std::string& key, std::string& text) const;
    /// The stored text is no longer what this tab last read or wrote.
    bool ChangedElsewhere() const;
    std::string FreeAsideKey(const std::string& base) const;

    std::string _key;
    Log& _log;
    std::optional<std::string> _lastSeen;  ///< nothing: the key was missing

    bool _conflict = false;
};

}  // namespace velmora
