#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/StoreStorage.h"

namespace velmora {

class Log;

/// The persistent key/value store of 32-bit integers and strings.
/// - Keys are exact; a key holds one type at a time (writing the other type replaces it).
/// - Reads name their default; a missing key, or a key of the other type, reads as it.
/// - Writes go to memory at once and reach the storage by Save(), by FlushIfDue() about a
///   second after the first unsaved change, and by the owner at pause and quit. The storage
///   replaces its text whole or not at all (a file: a new file renamed over the old one).
/// - Loading a text that cannot be read sets it aside (never deletes it), logs a line and
///   starts from an empty store.
/// - With no storage the store lives in memory only (tests).
class PreferenceStore {
public:
    explicit PreferenceStore(Log& log) : _log(log) {}

    /// Binds the store to the file `path` and loads it; a missing file is an empty store.
    void Open(std::string path);
    /// Binds the store to `storage` and loads it; a missing text is an empty store.
    void Open(std::unique_ptr<StoreStorage> storage);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// Removes a key; it reads as its default from then on.
    void DeleteKey(std::string_view key);
    /// Puts one value that the game cannot use out of the way, never losing it: its text is
    /// kept aside by the storage (a file `<path>.<key>.damaged-N` beside the store; in memory
    /// only, the log keeps it), the key is removed and a log line says why.
    void SetValueAside(std::string_view key, std::string_view reason);

    /// Writes the store to its storage now if it has unsaved changes.
    StoreResult Save();
    /// Saves when the oldest unsaved change is at least `delaySeconds` old at game time `now`.
    void FlushIfDue(double now, double delaySeconds = 1.0);
    bool Dirty() const { return _dirty; }

    /// Every key and its value, as the driver's `prefs` shows them (JSON object text).
    std::string ToJson() const;

    /// For tests of a crash mid-save: writes the new file but stops before the rename.
    StoreResult WriteTemporaryOnly() const;
    /// The storage's text of the store as it is now.
    std::string Text() const;

private:
    using Value = std::variant<std::int32_t, std::string>;

    void MarkDirty();
    void Load();
    void SetAside(std::string_view reason);
    /// Keeps to memory for this run: the storage's text must not be written over.
    void Detach(const std::string& why);

    Log& _log;
    std::unique_ptr<StoreStorage> _storage;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    bool _dirtySinceKnown = false;
    double _dirtySince = 0;
    double _lastNow = 0;
};

}  // namespace velmora
