#pragma once

#include <string>
#include <string_view>

namespace velmora {

class Log;
class PreferenceStore;

/// The player's progress as one file they can carry to another device: the whole store
/// (statistics, high scores, settings, the daily record and the kept game), one key a line.
/// Loading takes a file only when it is a store of this game, whole: a JSON object of integers
/// and strings naming at least one of the game's keys, each of those of the type the game reads.
/// Anything else is refused and nothing changes.
class ProgressFile {
public:
    /// The file a desktop game saves to and loads from: beside its store.
    static std::string BesideStore(const std::string& storePath);
    /// Writes the store to `path` whole, or leaves what was there; false with the reason.
    [[nodiscard]] static bool Save(const PreferenceStore& store, const std::string& path,
                                   std::string& problem);
    /// Takes the progress file at `path` in place of the store (PreferenceStore::ReplaceWith);
    /// either outcome gets a log line, a refusal with the reason (also in `problem`).
    [[nodiscard]] static bool Load(PreferenceStore& store, Log& log, const std::string& path,
                                   std::string& problem);
    /// The same for a file's text already read (the browser's file picker hands over text);
    /// `source` names the file in the log.
    [[nodiscard]] static bool Take(PreferenceStore& store, Log& log, std::string_view text,
                                   std::string_view source, std::string& problem);

    /// What the player is told of a file refused.
    static constexpr const char* REFUSED_TEXT = "That file is not saved progress: nothing changed.";

private:
    /// Empty when `text` is a store of this game; else what is wrong with it.
    static std::string ForeignReason(std::string_view text);
};

}  // namespace velmora
