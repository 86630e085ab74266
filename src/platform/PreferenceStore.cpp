#include "platform/PreferenceStore.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "platform/BoundedFile.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/StoreFiles.h"

// The store file is one JSON object, key -> 32-bit integer or string, UTF-8, written compact
// (a byte-order mark before it is read past).
//
// Damaged files, and what happens to them:
// - A file that is not JSON, not an object, not a regular file or larger than MAX_FILE_BYTES is
//   renamed aside whole, unread, to `<path>.damaged-N` (the first free N from 1) and the store
//   starts empty.
// - A value that cannot be kept (float, bool, null, list, object, a number outside 32 bits, text
//   that is not UTF-8, a key given twice) among good ones is dropped with a log line; the good
//   keys are kept, a copy of the original file is put aside as `<path>.damaged-N`, and the store
//   is marked dirty so that the cleaned file replaces it at the next save. Of a key given twice
//   the last value counts, as in any other reader of JSON.
// - A value of the other type than the game reads there (a count stored as text) reads as its
//   default and is kept until the game writes the key; the original file is copied aside first.
// - A store that would be larger than MAX_FILE_BYTES is not written: the next start would set it
//   aside whole. The failure is reported as any failing save.
// - If the file cannot be put aside, the store keeps to memory for this run rather than ever
//   overwrite it.
// - Temporary files (`<name>.tmp-XXXXXX`, or `<name>.tmp` from older versions) left by a save
//   that never reached its rename are removed on Open; the store itself is whole, since the
//   rename is the only step that touches it. A save makes a fresh temporary name every time, so
//   whatever stands at an old name cannot block it.
//
// Timing of FlushIfDue: SetInt and SetString do not know the time, so an unsaved change is
// dated by the game time `now` of the first FlushIfDue call after it. The store is saved once
// `now - dirtySince >= delay` (with 1e-9 slack for frame-time sums). A failed save is retried
// one delay later, not every frame.

namespace velmora {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr double TIME_SLACK = 1e-9;
// The store's document is an object of plain values: any deeper list or object is checked but
// not kept, since it is dropped anyway.
constexpr int STORE_KEEP_DEPTH = 1;
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

/// The store's values as one JSON object; its keys come out sorted.
template <class ValueMap>
Json DocumentOf(const ValueMap& values) {
    Json document = Json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
    }
    return document;
}

}  // namespace

void PreferenceStore::Open(std::unique_ptr<StoreStorage> storage) {
    Open(std::string());
    _storage = std::move(storage);
    if (_storage) {
        LoadStorage();
    }
}

void PreferenceStore::LoadStorage() {
    std::string bytes;
    const StoreStorage::ReadOutcome outcome = _storage->Read(bytes);
    if (outcome == StoreStorage::ReadOutcome::Missing) {
        return;
    }
    if (outcome == StoreStorage::ReadOutcome::Unreadable) {
        SetAside("it cannot be read");
        return;
    }
    if (bytes.size() > MAX_FILE_BYTES) {
        SetAside("it is larger than a store can be");
        return;
    }
    ReadValues(bytes);
}

StoreResult PreferenceStore::SaveToStorage() {
    if (!_dirty) {
        return StoreResult::Ok;
    }
    std::string bytes;
    if (!SerializedWithinLimit(bytes)) {
        return StoreResult::WriteFailed;
    }
    std::string failure;
    if (!_storage->Write(bytes, failure)) {
        ReportSaveFailure(failure);
        return StoreResult::WriteFailed;
    }
    _keptAside.clear();
    SavedAgain();
    return StoreResult::Ok;
}

bool PreferenceStore::SerializedWithinLimit(std::string& bytes) {
    bytes = Serialized();
    if (bytes.size() <= MAX_FILE_BYTES) {
        return true;
    }
    // The next start would set such a store aside whole; the one on disk stays as it is.
    ReportSaveFailure("the store would be " + std::to_string(bytes.size()) +
                      " bytes, more than a store may be, so it was not saved");
    return false;
}

void PreferenceStore::SavedAgain() {
    if (_saveFailing) {
        _log.Write("store: saved " + StoreName() + " again");
        _saveFailing = false;
    }
    _dirty = false;
    _dirtySinceKnown = false;
}

void PreferenceStore::Open(std::string path) {
    _storage.reset();
    _path = std::move(path);
    _values.clear();
    _dirty = false;
    _dirtySinceKnown = false;
    _saveFailing = false;
    _keptAside.clear();
    _firstCopyAside.clear();
    _readFromStore.clear();
    _replaced = false;
    _droppedWriteLogged = false;
    if (!_path.empty()) {
        StoreFiles::IgnoreFileSizeSignal();
        LoadFile();
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::string(defaultValue);
    }
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (!TakesWrites(key)) return;
    const auto found = _values.find(key);
    if (found != _values.end()) {
        if (const auto* current = std::get_if<std::int32_t>(&found->second);
            current != nullptr && *current == value) {
            return;  // nothing changed, nothing to write
        }
        if (std::holds_alternative<std::string>(found->second)) {
            KeepOriginalBeforeWritingOver(key, "held text where a number belongs");
        }
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    MarkDirty();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!TakesWrites(key)) return;
    const auto found = _values.find(key);
    if (found != _values.end()) {
        if (const auto* current = std::get_if<std::string>(&found->second);
            current != nullptr && *current == value) {
            return;
        }
        if (std::holds_alternative<std::int32_t>(found->second)) {
            KeepOriginalBeforeWritingOver(key, "held a number where text belongs");
        }
        found->second = std::string(value);
    } else {
        _values.emplace(std::string(key), std::string(value));
    }
    MarkDirty();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PreferenceStore::IncrementInt(std::string_view key, int defaultValue) {
    const int value = GetInt(key, defaultValue);
    if (value < std::numeric_limits<int>::max()) {
        SetInt(key, value + 1);
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!TakesWrites(key)) return;
    const auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    MarkDirty();
}

bool PreferenceStore::SetValueAside(std::string_view key, std::string_view reason) {
    if (!TakesWrites(key)) return false;
    const auto found = _values.find(key);
    if (found == _values.end()) return true;
    const std::string text = std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return std::to_string(v);
            }
        },
        found->second);
    const std::string name = std::string(key);
    if (_path.empty() && !_storage) {
        _log.Write("store: \"" + name + "\" was set aside because " + std::string(reason) + ": " + text);
    } else {
        const std::string aside =
            _storage ? _storage->KeepAside(name, text) : StoreFiles::WriteAside(_path + "." + name, text);
        if (aside.empty()) {
            _log.Write("store: \"" + name + "\" could not be set aside (" + std::string(reason) +
                       "); it stays in the store unused");
            return false;
        }
        _log.Write("store: \"" + name + "\" was set aside as " + aside + " because " + std::string(reason));
    }
    _values.erase(found);
    MarkDirty();
    return true;
}

void PreferenceStore::MarkDirty() {
    if (!_dirty) {
        _dirty = true;
        _dirtySinceKnown = false;  // dated by the next FlushIfDue
    }
}

StoreResult PreferenceStore::Save() {
    if (_storage) {
        return SaveToStorage();
    }
    if (_path.empty()) {
        _dirty = false;  // nowhere to write: memory is the store
        return StoreResult::Ok;
    }
    if (!_dirty) {
        return StoreResult::Ok;
    }
    std::string bytes;
    if (!SerializedWithinLimit(bytes)) {
        return StoreResult::WriteFailed;
    }
    const std::string target = StoreFiles::TargetOf(_path);
    std::string temporary;
    std::string failure;
    if (!StoreFiles::WriteTemporary(target, bytes, temporary, failure)) {
        ReportSaveFailure(failure);
        return StoreResult::WriteFailed;
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        ReportSaveFailure("could not rename " + temporary + " to " + target + ": " + error.message());
        fs::remove(temporary, error);
        return StoreResult::RenameFailed;
    }
    StoreFiles::SyncFolderOf(target);
    _keptAside.clear();  // the file on disk is a new one now
    SavedAgain();
    return StoreResult::Ok;
}

void PreferenceStore::ReportSaveFailure(const std::string& failure) {
    if (_saveFailing) {
        return;  // said once already; the game plays on and saving is retried
    }
    _saveFailing = true;
    _log.Write("store: " + failure +
               "; the game keeps its changes in memory and says when saving works again");
}

void PreferenceStore::FlushIfDue(double now, double delaySeconds) {
    if (!_dirty) {
        _lastNow = now;
        return;
    }
    // A clock that went back (a new game clock under the same store) would otherwise put the
    // save off until it caught up again.
    if (!_dirtySinceKnown || now < _lastNow) {
        _dirtySince = now;
        _dirtySinceKnown = true;
    }
    _lastNow = now;
    if (now - _dirtySince >= delaySeconds - TIME_SLACK) {
        if (Save() != StoreResult::Ok) {
            _dirtySince = now;  // try again one delay later
        }
    }
}

bool PreferenceStore::TakesWrites(std::string_view key) {
    if (!_replaced) return true;
    if (!_droppedWriteLogged) {
        _droppedWriteLogged = true;
        _log.Write("store: \"" + std::string(key) +
                   "\" was not written: the store taken in its place stands until the game starts again");
    }
    return false;
}

bool PreferenceStore::ReplaceWith(std::string_view text, std::string& problem) {
    if (text.size() > MAX_FILE_BYTES) {
        problem = "it is larger than a store can be";
        return false;
    }
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    std::string error;
    const std::optional<JsonValue> document = JsonReader::Read(text, STORE_KEEP_DEPTH, error);
    if (!document || document->kind != JsonValue::Kind::Object) {
        problem = document ? "it is not a JSON object" : "it is not JSON: " + error;
        return false;
    }
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, value] : document->members) {
        std::int32_t number = 0;
        if (values.contains(key)) {
            problem = "it gives \"" + key + "\" more than once";
            return false;
        }
        if (value.kind == JsonValue::Kind::String) {
            values.emplace(key, value.text);
        } else if (value.ReadInt32(number)) {
            values.emplace(key, number);
        } else {
            problem = "its \"" + key + "\" holds " + value.Describe() + ", not a 32-bit integer or a string";
            return false;
        }
    }
    if (!KeepCurrentAside()) {
        problem = "the store in use could not be kept aside";
        return false;
    }
    _values = std::move(values);
    _readFromStore.clear();
    for (const auto& entry : _values) _readFromStore.insert(entry.first);
    MarkDirty();
    if (Save() != StoreResult::Ok) {
        _log.Write("store: the store taken in place of " + StoreName() +
                   " is kept in memory until a save works");
    }
    _replaced = true;
    return true;
}

bool PreferenceStore::KeepCurrentAside() {
    // The copy is to hold the whole store, the changes not saved yet too.
    if (_dirty && Save() != StoreResult::Ok) {
        _log.Write("store: the changes not saved yet are in the log line below");
        _log.Write("store: it was " + ToJson());
    }
    if (_storage) {
        std::string text;
        if (_storage->Read(text) == StoreStorage::ReadOutcome::Missing) return true;
        const std::string aside = _storage->CopyAside();
        if (aside.empty()) return false;
        _log.Write("store: kept " + _storage->Name() + " as " + aside + " before another store replaced it");
        return true;
    }
    if (_path.empty()) {
        _log.Write("store: the store in memory was replaced; it was " + ToJson());
        return true;
    }
    std::error_code error;
    if (!fs::exists(_path, error)) return true;
    const std::string aside = StoreFiles::CopyAside(_path);
    if (aside.empty()) return false;
    _log.Write("store: kept " + _path + " as " + aside + " before another store replaced it");
    return true;
}

std::string PreferenceStore::ToReadableJson() const {
    return DocumentOf(_values).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string PreferenceStore::ToJson() const {
    // Bytes that are not UTF-8 cannot be written as JSON; they show as U+FFFD instead of failing.
    return DocumentOf(_values).dump(-1, ' ', false, Json::error_handler_t::replace);
}

StoreResult PreferenceStore::WriteTemporaryOnly() const {
    if (_path.empty()) {
        return StoreResult::NoFile;
    }
    std::string temporary;
    std::string failure;
    return StoreFiles::WriteTemporary(StoreFiles::TargetOf(_path), Serialized(), temporary, failure)
               ? StoreResult::Ok
               : StoreResult::WriteFailed;
}

std::string PreferenceStore::Serialized() const {
    // Compact: the store is read back under a size limit, and blanks would only bring it nearer.
    return DocumentOf(_values).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

void PreferenceStore::LoadFile() {
    for (const std::string& leftover : StoreFiles::RemoveLeftoverTemporaries(StoreFiles::TargetOf(_path))) {
        _log.Write("store: removed " + leftover + ", left by a save that did not finish");
    }
    std::string bytes;
    const BoundedFile::Outcome outcome = BoundedFile::Read(_path, MAX_FILE_BYTES, bytes);
    if (outcome == BoundedFile::Outcome::Missing) {
        return;
    }
    if (outcome != BoundedFile::Outcome::Read) {
        SetAside(BoundedFile::Reason(outcome));
        return;
    }
    ReadValues(bytes);
}

void PreferenceStore::ReadValues(std::string_view bytes) {
    // Some editors begin a UTF-8 file with a byte-order mark; it is no part of the JSON.
    if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) {
        bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    }
    std::string error;
    const std::optional<JsonValue> document = JsonReader::Read(bytes, STORE_KEEP_DEPTH, error);
    if (!document) {
        SetAside("it is not JSON: " + error);
        return;
    }
    if (document->kind != JsonValue::Kind::Object) {
        SetAside("it is not a JSON object");
        return;
    }

    bool droppedAny = false;
    for (const auto& [key, value] : document->members) {
        std::int32_t number = 0;
        if (_values.erase(key) > 0) {
            _log.Write("store: key \"" + key + "\" of " + StoreName() +
                       " is given more than once; the last counts");
            droppedAny = true;
        }
        if (value.kind == JsonValue::Kind::String) {
            _values.emplace(key, value.text);
            _readFromStore.insert(key);
        } else if (value.ReadInt32(number)) {
            _values.emplace(key, number);
            _readFromStore.insert(key);
        } else {
            _log.Write("store: dropped key \"" + key + "\" of " + StoreName() + ": " + value.Describe() +
                       " is not a 32-bit integer or a string");
            droppedAny = true;
        }
    }
    if (droppedAny) {
        KeepCopyAside("it held values that were dropped");
        MarkDirty();  // the cleaned store replaces the file at the next save
    }
}

void PreferenceStore::KeepOriginalBeforeWritingOver(std::string_view key, std::string_view what) {
    const auto read = _readFromStore.find(key);
    if (read == _readFromStore.end()) {
        return;  // the game's own value of this run, not the player's
    }
    _readFromStore.erase(read);
    std::string why = "\"";
    why.append(key).append("\" ").append(what);
    if (_firstCopyAside.empty()) {
        KeepCopyAside(why);
    } else {
        // Every value read at the start and not written since is in that copy.
        _log.Write("store: " + why + "; the original is kept as " + _firstCopyAside);
    }
}

void PreferenceStore::KeepCopyAside(std::string_view why) {
    if (_storage && _keptAside.empty()) {
        const std::string aside = _storage->CopyAside();
        if (aside.empty()) {
            _log.Write("store: could not keep a copy of " + _storage->Name() + " (" + std::string(why) +
                       "); keeping the store in memory for this run");
            _storage.reset();  // saving would overwrite the only copy of what was dropped
            return;
        }
        _keptAside = aside;
        if (_firstCopyAside.empty()) _firstCopyAside = aside;
        _log.Write("store: kept a copy of " + _storage->Name() + " as " + aside + " because " +
                   std::string(why));
        return;
    }
    if (_path.empty() && !_storage) {
        return;  // a store in memory has no original to keep
    }
    if (!_keptAside.empty()) {
        // Nothing was saved since the last copy, so the file on disk is the one already kept.
        _log.Write("store: " + std::string(why) + "; the original is kept as " + _keptAside);
        return;
    }
    const std::string aside = StoreFiles::CopyAside(_path);
    if (aside.empty()) {
        _log.Write("store: could not keep a copy of " + _path + " (" + std::string(why) +
                   "); keeping the store in memory for this run");
        _path.clear();  // saving would overwrite the only copy of what was dropped
        return;
    }
    _keptAside = aside;
    if (_firstCopyAside.empty()) _firstCopyAside = aside;
    _log.Write("store: kept a copy of " + _path + " as " + aside + " because " + std::string(why));
}

void PreferenceStore::SetAside(std::string_view reason) {
    if (_storage) {
        const std::string name = _storage->Name();
        const std::string aside = _storage->MoveAside();
        if (aside.empty()) {
            _log.Write("store: " + name + " is damaged (" + std::string(reason) +
                       ") and could not be set aside; keeping the store in memory for this run");
            _storage.reset();  // never save over the damaged text
            return;
        }
        _log.Write("store: " + name + " was set aside as " + aside + " because " + std::string(reason) +
                   "; starting from an empty store");
        return;
    }
    const std::string aside = StoreFiles::FreeAsidePath(_path);
    std::error_code error;
    if (!aside.empty()) {
        fs::rename(_path, aside, error);
    }
    if (aside.empty() || error) {
        _log.Write("store: " + _path + " is damaged (" + std::string(reason) +
                   ") and could not be set aside; keeping the store in memory for this run");
        _path.clear();  // never save over the damaged file
        return;
    }
    _log.Write("store: " + _path + " was set aside as " + aside + " because " + std::string(reason) +
               "; starting from an empty store");
}

}  // namespace velmora
