#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

// The store file is one JSON object, key -> 32-bit integer or string, UTF-8, written pretty.
//
// Damaged files, and what happens to them:
// - A file that is not JSON or not an object is renamed aside whole to `<path>.damaged-N` (the
//   first free N from 1) and the store starts empty.
// - A value of another type (float, bool, null, array, object, or a number outside 32 bits)
//   among good ones is dropped with a log line; the good keys are kept, a copy of the original
//   file is put aside as `<path>.damaged-N`, and the store is marked dirty so that the cleaned
//   file replaces it at the next save.
// - If the file cannot be put aside, the store keeps to memory for this run rather than ever
//   overwrite it.
// - A `<path>.tmp` left by a save that never reached its rename is removed on Open; the store
//   itself is whole, since the rename is the only step that touches it.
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
constexpr int MAX_ASIDE_NUMBER = 10000;

std::string TemporaryPathOf(const std::string& path) {
    return path + ".tmp";
}

/// `<path>.damaged-N` with the first N from 1 that names nothing yet; empty when all are taken.
std::string FreeAsidePath(const std::string& path) {
    for (int n = 1; n <= MAX_ASIDE_NUMBER; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            return candidate;
        }
    }
    return {};
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;  // no progress and no reason given: give up rather than spin
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

/// Makes a finished rename survive a power cut; failure only weakens that, so it is ignored.
void SyncDirectoryOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

enum class ReadOutcome { Missing, Read, Unreadable };

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return ReadOutcome::Missing;
    }
    if (error || status.type() != fs::file_type::regular) {
        return ReadOutcome::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ReadOutcome::Unreadable;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return ReadOutcome::Unreadable;
    }
    bytes = std::move(content).str();
    return ReadOutcome::Read;
}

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

/// Copies the file to a free `<path>.damaged-N` (never over an existing file); empty on failure.
std::string CopyAside(const std::string& path) {
    std::string aside = FreeAsidePath(path);
    if (aside.empty()) {
        return {};
    }
    std::error_code error;
    if (!fs::copy_file(path, aside, fs::copy_options::none, error) || error) {
        return {};
    }
    return aside;
}

/// The JSON text of a store value, for log lines.
std::string Describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t LIMIT = 40;
    return text.size() > LIMIT ? text.substr(0, LIMIT) + "..." : text;
}

}  // namespace

void PreferenceStore::Open(std::string path) {
    _path = std::move(path);
    _values.clear();
    _dirty = false;
    _dirtySinceKnown = false;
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

void PreferenceStore::MarkDirty() {
    if (!_dirty) {
        _dirty = true;
        _dirtySinceKnown = false;  // dated by the next FlushIfDue
    }
}

StoreResult PreferenceStore::Save() {
    if (_path.empty()) {
        _dirty = false;  // nowhere to write: memory is the store
        return StoreResult::Ok;
    }
    if (!_dirty) {
        return StoreResult::Ok;
    }
    const std::string temporary = TemporaryPathOf(_path);
    if (const StoreResult written = WriteFile(temporary); written != StoreResult::Ok) {
        return written;
    }
    std::error_code error;
    fs::rename(temporary, _path, error);
    if (error) {
        _log.Write("store: could not rename " + temporary + " to " + _path + ": " + error.message());
        fs::remove(temporary, error);
        return StoreResult::RenameFailed;
    }
    SyncDirectoryOf(_path);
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
    if (_path.empty()) {
        return StoreResult::NoFile;
    }
    return WriteFile(TemporaryPathOf(_path));
}

StoreResult PreferenceStore::WriteFile(const std::string& target) const {
    const std::string bytes = DocumentOf(_values).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code error;
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) {
            _log.Write("store: could not create " + parent.string() + ": " + error.message());
            return StoreResult::WriteFailed;
        }
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        _log.Write("store: could not open " + target + ": " + std::strerror(errno));
        return StoreResult::WriteFailed;
    }
    // All of it must be on the disk before the rename makes it the store.
    int failure = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        failure = errno;
    }
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        _log.Write("store: could not write " + target + ": " + std::strerror(failure));
        fs::remove(target, error);
        return StoreResult::WriteFailed;
    }
    return StoreResult::Ok;
}

void PreferenceStore::LoadFile() {
    std::error_code error;
    const std::string temporary = TemporaryPathOf(_path);
    if (fs::exists(fs::symlink_status(temporary, error))) {
        fs::remove(temporary, error);
        _log.Write("store: removed " + temporary + ", left by a save that did not finish");
    }

    std::string bytes;
    const ReadOutcome outcome = ReadWholeFile(_path, bytes);
    if (outcome == ReadOutcome::Missing) {
        return;
    }
    if (outcome == ReadOutcome::Unreadable) {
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

    bool droppedAny = false;
    for (const auto& [key, value] : document.items()) {
        std::int32_t number = 0;
        if (value.is_string()) {
            _values.emplace(key, value.get<std::string>());
        } else if (ReadInt32(value, number)) {
            _values.emplace(key, number);
        } else {
            _log.Write("store: dropped key \"" + key + "\" of " + _path + ": " + Describe(value) +
                       " is not a 32-bit integer or a string");
            droppedAny = true;
        }
    }
    if (!droppedAny) {
        return;
    }
    const std::string aside = CopyAside(_path);
    if (aside.empty()) {
        _log.Write("store: could not keep a copy of " + _path + "; keeping the store in memory for this run");
        _path.clear();  // saving would overwrite the only copy of what was dropped
        return;
    }
    _log.Write("store: kept a copy of " + _path + " as " + aside);
    MarkDirty();  // the cleaned store replaces the file at the next save
}

void PreferenceStore::SetAside(std::string_view reason) {
    const std::string aside = FreeAsidePath(_path);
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
