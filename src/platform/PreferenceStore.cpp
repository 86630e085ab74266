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

// The store file is one JSON object, key -> 32-bit integer or string, UTF-8, written pretty.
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
    if (!_storage->Write(Serialized())) {
        return StoreResult::WriteFailed;  // the storage said why
    }
    _keptAside.clear();
    _dirty = false;
    _dirtySinceKnown = false;
    return StoreResult::Ok;
}

void PreferenceStore::Open(std::string path) {
    _storage.reset();
    _path = std::move(path);
    _values.clear();
    _dirty = false;
    _dirtySinceKnown = false;
    _saveFailing = false;
    _keptAside.clear();
    if (!_path.empty()) {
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
    const auto found = _values.find(key);
    if (found != _values.end()) {
        if (const auto* current = std::get_if<std::int32_t>(&found->second);
            current != nullptr && *current == value) {
            return;  // nothing changed, nothing to write
        }
        found->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    MarkDirty();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        if (const auto* current = std::get_if<std::string>(&found->second);
            current != nullptr && *current == value) {
            return;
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
    const auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    MarkDirty();
}

void PreferenceStore::SetValueAside(std::string_view key, std::string_view reason) {
    const auto found = _values.find(key);
    if (found == _values.end()) return;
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
            return;
        }
        _log.Write("store: \"" + name + "\" was set aside as " + aside + " because " + std::string(reason));
    }
    _values.erase(found);
    MarkDirty();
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
    const std::string target = StoreFiles::TargetOf(_path);
    std::string temporary;
    std::string failure;
    if (!StoreFiles::WriteTemporary(target, Serialized(), temporary, failure)) {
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
    if (_saveFailing) {
        _log.Write("store: saved " + _path + " again");
        _saveFailing = false;
    }
    _dirty = false;
    _dirtySinceKnown = false;
    return StoreResult::Ok;
}

void PreferenceStore::ReportSaveFailure(const std::string& failure) {
    if (_saveFailing) {
        return;  // said once already; the game plays on and saving is retried
    }
    _saveFailing = true;
    _log.Write("store: " + failure + "; the game keeps its changes and tries again, quietly until it works");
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
    return DocumentOf(_values).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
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

void PreferenceStore::ReadValues(const std::string& bytes) {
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
        } else if (value.ReadInt32(number)) {
            _values.emplace(key, number);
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
