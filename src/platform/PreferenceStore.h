#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/StoreStorage.h"

namespace velmora {

class Log;

/// The outcome of a store operation that touches the disk; the caller must look at it.
enum class [[nodiscard]] StoreResult{Ok, NoFile, WriteFailed, RenameFailed};

/// The persistent key/value store of 32-bit integers and strings.
/// - Keys are exact; a key holds one type at a time (writing the other type replaces it).
/// - Reads name their default; a missing key, or a key of the other type, reads as it.
/// - Writes go to memory at once and reach the disk by Save(), by FlushIfDue() about a second
///   after the first unsaved change, and by the owner at pause and quit. A save writes a new
///   file under a name no other file has, beside the store, and renames it over the old one, so
///   a crash leaves one store whole. A store that is a link is written through to its target.
/// - Loading a file that cannot be read (not JSON, not a regular file, over MAX_FILE_BYTES)
///   renames it aside (never deletes it), logs a line and starts from an empty store. A single
///   value that cannot be kept is dropped with a log line, the good keys kept and the original
///   file copied aside first. Writing a key that holds the other type (a count stored as text)
///   copies the original aside first, too. A byte-order mark before the JSON is read past.
/// - The store is written compact, and never larger than MAX_FILE_BYTES (the next start would
///   refuse it): such a save fails and is reported as any failing save.
/// - A save that keeps failing is logged once, and once more when saving works again.
/// - With no path the store lives in memory only (tests).
/// - Opened on a StoreStorage instead of a file (the browser's local storage), the store keeps
///   the same rules through it: whole writes, damaged texts and values set aside.
class PreferenceStore {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    explicit PreferenceStore(Log& log) : _log(log) {}

    /// Binds the store to `path` and loads it; a missing file is an empty store.
    void Open(std::string path);
    const std::string& Path() const { return _path; }
    /// Binds the store to `storage` instead of a file and loads it; a missing text is an empty store.
    void Open(std::unique_ptr<StoreStorage> storage);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    /// Counts `key` up by one from its value (or `defaultValue`), stopping at the largest 32-bit
    /// integer rather than wrapping round.
    void IncrementInt(std::string_view key, int defaultValue = 0);

    /// For a reader that found a stored value it cannot use and will write over it: copies the
    /// store file as it is on disk to `<path>.damaged-N`, with `why` in the log (once per file: a
    /// second call before the next save names the copy already made). If no copy can be made the
    /// store keeps to memory for this run, so the original is never overwritten.
    void KeepCopyAside(std::string_view why);
    /// Removes a key; it reads as its default from then on.
    void DeleteKey(std::string_view key);
    /// Puts one value that the game cannot use out of the way, never losing it: its text goes to
    /// a new file `<path>.<key>.damaged-N` beside the store (in memory only: the log keeps it),
    /// the key is removed and a log line says why. False when it could not be set aside: the
    /// value then stays in the store, and the caller must not write over it.
    [[nodiscard]] bool SetValueAside(std::string_view key, std::string_view reason);

    /// Writes the store to disk now if it has unsaved changes.
    StoreResult Save();
    /// Saves when the oldest unsaved change is at least `delaySeconds` old at game time `now`.
    void FlushIfDue(double now, double delaySeconds = 1.0);
    bool Dirty() const { return _dirty; }

    /// Every key and its value, as the driver's `prefs` shows them (JSON object text).
    std::string ToJson() const;
    /// The same, one key a line, for a file a player reads and carries to another device.
    std::string ToReadableJson() const;

    /// Takes every value of `text`, a whole store as a store file or ToReadableJson writes it, in
    /// place of the values held: the store as it was is kept aside first (as a damaged one is)
    /// and the new one saved at once. A text that is not a store (not a JSON object of 32-bit
    /// integers and strings, each key once) changes nothing: false, with the reason in `problem`.
    /// From then on this run's writes are dropped with a log line, so that nothing the running
    /// game still holds lands over the values taken: they stand until the game starts again.
    [[nodiscard]] bool ReplaceWith(std::string_view text, std::string& problem);
    /// True once ReplaceWith took a store in this run.
    bool Replaced() const { return _replaced; }

    /// For tests of a crash mid-save: writes the new file but stops before the rename.
    StoreResult WriteTemporaryOnly() const;

private:
    using Value = std::variant<std::int32_t, std::string>;

    void MarkDirty();
    /// False (with one log line a run) when a replaced store takes no more writes.
    bool TakesWrites(std::string_view key);
    /// The store as it stands is kept aside before another replaces it; false when it cannot be.
    bool KeepCurrentAside();
    void LoadFile();
    void ReadValues(std::string_view bytes);
    void SetAside(std::string_view reason);
    /// The file's bytes for the values now held.
    std::string Serialized() const;
    void ReportSaveFailure(const std::string& failure);
    /// Before a write of the other type over a value read at the start: that value is kept in a
    /// copy of the store, as any value that cannot be kept.
    void KeepOriginalBeforeWritingOver(std::string_view key, std::string_view what);
    /// The bytes to write, or false (reported) when the next start would refuse a store that large.
    bool SerializedWithinLimit(std::string& bytes);
    /// After a save that reached the disk or the storage.
    void SavedAgain();

    Log& _log;
    /// The file's path, or the storage's name: for log lines.
    std::string StoreName() const { return _storage ? _storage->Name() : _path; }
    void LoadStorage();
    StoreResult SaveToStorage();

    std::string _path;
    std::unique_ptr<StoreStorage> _storage;  ///< set instead of a path
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    bool _saveFailing = false;
    std::string _keptAside;       // the copy of the file on disk, made since the last save
    std::string _firstCopyAside;  // this run's first copy: it holds every value read at the start
    /// Keys as read at the start and not written since: the player's, which a write of the other
    /// type must not lose.
    std::set<std::string, std::less<>> _readFromStore;
    bool _dirtySinceKnown = false;
    double _dirtySince = 0;
    double _lastNow = 0;
    bool _replaced = false;
    bool _droppedWriteLogged = false;
};

}  // namespace velmora
