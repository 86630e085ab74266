/*
 * Carries the player's store out to a single JSON file and takes one back in. Saving goes through
 * a temporary file that is renamed over the target. Loading reads the file under a size bound and
 * then joins the path for text already in hand, where the content is judged before the store is
 * asked to replace itself. No state is kept between calls: a failure comes back as false with its
 * reason in `problem`.
 */
#include "flow/ProgressFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "cards/PreferenceKeys.h"
#include "platform/BoundedFile.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/StoreFiles.h"

namespace velmora {

namespace {

constexpr const char* FILE_NAME = "velmora-progress.json";
// One level is the object itself; the store's values are plain numbers and strings.
constexpr int STORE_DEPTH = 1;

bool IsIntKey(std::string_view key) {
    for (const PreferenceKeys::IntKey& known : PreferenceKeys::INT_KEYS)
        if (known.key == key) return true;
    return false;
}

// A text key left out here counts as unknown in ForeignReason: its type goes unchecked and it does
// not mark the file as the game's.
bool IsStringKey(std::string_view key) {
    return key == PreferenceKeys::HIGHEST_DATA || key == PreferenceKeys::GAME_IN_PROGRESS;
}

}  // namespace

// A store path without a folder gives the bare file name, relative to the working directory.
std::string ProgressFile::BesideStore(const std::string& storePath) {
    return (std::filesystem::path(storePath).parent_path() / FILE_NAME).string();
}

bool ProgressFile::Save(const PreferenceStore& store, const std::string& path, std::string& problem) {
    std::string temporary;
    if (!StoreFiles::WriteTemporary(path, store.ToReadableJson(), temporary, problem)) return false;
    std::error_code error;
    // The target is touched only here, so a failed write before this leaves the earlier file as it
    // was.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        problem = "could not rename " + temporary + " to " + path + ": " + error.message();
        // This call reuses `error`, so the message above has to be built first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool ProgressFile::Load(PreferenceStore& store, Log& log, const std::string& path, std::string& problem) {
    std::string text;
    const BoundedFile::Outcome outcome = BoundedFile::Read(path, PreferenceStore::MAX_FILE_BYTES, text);
    if (outcome != BoundedFile::Outcome::Read) {
        problem =
            outcome == BoundedFile::Outcome::Missing ? "there is no such file" : BoundedFile::Reason(outcome);
        log.Write("progress: " + path + " was not loaded because " + problem + "; nothing changed");
        return false;
    }
    return Take(store, log, text, path, problem);
}

bool ProgressFile::Take(PreferenceStore& store, Log& log, std::string_view text, std::string_view source,
                        std::string& problem) {
    // The order matters: a text found foreign never reaches ReplaceWith, which puts its own reason
    // in the same string.
    problem = ForeignReason(text);
    if (problem.empty() && store.ReplaceWith(text, problem)) {
        log.Write("progress: " + std::string(source) +
                  " took the store's place; it counts from the next start");
        return true;
    }
    log.Write("progress: " + std::string(source) + " was not loaded because " + problem +
              "; nothing changed");
    return false;
}

std::string ProgressFile::ForeignReason(std::string_view text) {
    // An editor may put a byte-order mark before the JSON, as it may before a store file.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string error;
    const std::optional<JsonValue> document = JsonReader::Read(text, STORE_DEPTH, error);
    if (!document) return "it is not JSON: " + error;
    if (document->kind != JsonValue::Kind::Object) return "it is not a JSON object";
    bool namesGameKey = false;
    // Unknown keys are passed over, but one known key of the wrong type refuses the whole file.
    for (const auto& [key, value] : document->members) {
        std::int32_t number = 0;
        if (IsIntKey(key)) {
            if (!value.ReadInt32(number)) return "its \"" + key + "\" is not a whole number";
            namesGameKey = true;
        } else if (IsStringKey(key)) {
            if (value.kind != JsonValue::Kind::String) return "its \"" + key + "\" is not text";
            namesGameKey = true;
        }
    }
    return namesGameKey ? std::string() : "it holds none of the game's keys";
}

}  // namespace velmora
