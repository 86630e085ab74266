#include "platform/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/FileStorage.h"
#include "platform/Log.h"

// The store's text is one JSON object, key -> 32-bit integer or string, UTF-8, written pretty.
//
// Damaged texts, and what happens to them:
// - A text that is not JSON or not an object is moved aside whole (a file to `<path>.damaged-N`,
//   the first free N from 1) and the store starts empty.
// - A value of another type (float, bool, null, array, object, or a number outside 32 bits)
//   among good ones is dropped with a log line; the good keys are kept, a copy of the original
//   text is put aside, and the store is marked dirty so that the cleaned text replaces it at
//   the next save.
// - If the text cannot be put aside, the store keeps to memory for this run rather than ever
//   overwrite it.
// - What a save that never finished left behind is cleared on Open (a file's `<path>.tmp`); the
//   store itself is whole, since a storage replaces it in one step.
//
// Timing of FlushIfDue: SetInt and SetString do not know the time, so an unsaved change is
// dated by the game time `now` of the first FlushIfDue call after it. The store is saved once
// `now - dirtySince >= delay` (with 1e-9 slack for frame-time sums). A failed save is retried
// one delay later, not every frame.

namespace velmora {

using Json = nlohmann::json;

namespace {

constexpr double TIME_SLACK = 1e-9;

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

bool ReadInt32(const Json& value, std::int32_t& out) {
    constexpr auto MIN = std::numeric_limits<std::int32_t>::min();
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(MAX)) {
            return false;
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < MIN || number > MAX) {
            return false;
        }
        out = static_cast<std::int32_t>(number);
        return true;
    }
    return false;
}

/// The JSON text of a store value, for log lines.
std::string Describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t LIMIT = 40;
    return text.size() > LIMIT ? text.substr(0, LIMIT) + "..." : text;
}

}  // namespace

void PreferenceStore::Open(std::string path) {
    Open(path.empty() ? nullptr : std::make_unique<FileStorage>(std::move(path), _log));
}

void PreferenceStore::Open(std::unique_ptr<StoreStorage> storage) {
    _storage = std::move(storage);
    _values.clear();
    _dirty = false;
    _dirtySinceKnown = false;
    if (_storage) {
        Load();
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
    if (!_storage) {
        _log.Write("store: \"" + name + "\" was set aside because " + std::string(reason) + ": " + text);
    } else {
        const std::string aside = _storage->KeepAside(name, text);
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
    if (!_storage) {
        _dirty = false;  // nowhere to write: memory is the store
        return StoreResult::Ok;
    }
    if (!_dirty) {
        return StoreResult::Ok;
    }
    if (const StoreResult written = _storage->Write(Text()); written != StoreResult::Ok) {
        return written;
    }
    _dirty = false;
    _dirtySinceKnown = false;
    return StoreResult::Ok;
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
            _dirtySince = now;  // Save logged it; try again one delay later
        }
    }
}

std::string PreferenceStore::ToJson() const {
    // Bytes that are not UTF-8 cannot be written as JSON; they show as U+FFFD instead of failing.
    return DocumentOf(_values).dump(-1, ' ', false, Json::error_handler_t::replace);
}

StoreResult PreferenceStore::WriteTemporaryOnly() const {
    if (!_storage) {
        return StoreResult::NoFile;
    }
    return _storage->WriteUnfinished(Text());
}

std::string PreferenceStore::Text() const {
    return DocumentOf(_values).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void PreferenceStore::Load() {
    _storage->Recover();
    std::string bytes;
    const StoreStorage::ReadOutcome outcome = _storage->Read(bytes);
    if (outcome == StoreStorage::ReadOutcome::Missing) {
        return;
    }
    if (outcome == StoreStorage::ReadOutcome::Unreadable) {
        SetAside("it cannot be read");
        return;
    }
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded()) {
        SetAside("it is not JSON");
        return;
    }
    if (!document.is_object()) {
        SetAside("it is not a JSON object");
        return;
    }

    const std::string& name = _storage->Name();
    bool droppedAny = false;
    for (const auto& [key, value] : document.items()) {
        std::int32_t number = 0;
        if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        } else if (ReadInt32(value, number)) {
            _values.emplace(key, number);
        } else {
            _log.Write("store: dropped key \"" + key + "\" of " + name + ": " + Describe(value) +
                       " is not a 32-bit integer or a string");
            droppedAny = true;
        }
    }
    if (!droppedAny) {
        return;
    }
    const std::string aside = _storage->CopyAside();
    if (aside.empty()) {
        Detach("store: could not keep a copy of " + name + "; keeping the store in memory for this run");
        return;
    }
    _log.Write("store: kept a copy of " + name + " as " + aside);
    MarkDirty();  // the cleaned store replaces the stored text at the next save
}

void PreferenceStore::Detach(const std::string& why) {
    _log.Write(why);
    _storage.reset();
}

void PreferenceStore::SetAside(std::string_view reason) {
    const std::string name = _storage->Name();
    const std::string aside = _storage->MoveAside();
    if (aside.empty()) {
        Detach("store: " + name + " is damaged (" + std::string(reason) +
               ") and could not be set aside; keeping the store in memory for this run");
        return;
    }
    _log.Write("store: " + name + " was set aside as " + aside + " because " + std::string(reason) +
               "; starting from an empty store");
}

}  // namespace velmora
