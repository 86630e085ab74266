#include "menus/AppSettings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/BoundedFile.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/ProgramPlaces.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MAX_TITLE_BYTES = 60;
constexpr std::size_t MAX_ADDRESS_BYTES = 254;
// A settings file is a few hundred bytes; anything much larger was not meant as one.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
// The document and its list of other applications.
constexpr int KEEP_DEPTH = 2;
constexpr std::size_t MAX_GAME_NAME_BYTES = 24;

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsDisplayTitle(std::string_view title) {
    if (title.empty() || title.size() > MAX_TITLE_BYTES) return false;
    return std::none_of(title.begin(), title.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

/// A name that fits a more-games tile.
bool IsGameName(std::string_view name) {
    return name.size() <= MAX_GAME_NAME_BYTES && IsDisplayTitle(name);
}

void LogPlaceholder(Log& log, std::string_view origin, std::string_view key, std::string_view problem) {
    log.Write("App settings: " + std::string(origin) + ": \"" + std::string(key) + "\" " +
              std::string(problem) + "; keeping the built-in placeholder");
}

/// Takes one text value when it is there, is text and passes `valid`.
void ReadText(const JsonValue& document, std::string_view key,
              const std::function<bool(std::string_view)>& valid, std::string_view problem,
              std::string& target, std::string_view origin, Log& log) {
    const JsonValue* found = document.Find(key);
    if (found == nullptr) return LogPlaceholder(log, origin, key, "is missing");
    if (found->kind != JsonValue::Kind::String || !valid(found->text))
        return LogPlaceholder(log, origin, key, problem);
    target = found->text;
}

/// Takes a list of four text values; each one that is not text or fails `valid` keeps its own
/// placeholder.
void ReadFour(const JsonValue& document, std::string_view key,
              const std::function<bool(std::string_view)>& valid, std::string_view problem,
              std::array<std::string, AppSettings::OTHER_APP_COUNT>& target, std::string_view origin,
              Log& log) {
    const JsonValue* found = document.Find(key);
    if (found == nullptr) return LogPlaceholder(log, origin, key, "is missing");
    if (found->kind != JsonValue::Kind::Array || found->items.size() != AppSettings::OTHER_APP_COUNT) {
        return LogPlaceholder(log, origin, key, "is not a list of four");
    }
    for (std::size_t i = 0; i < AppSettings::OTHER_APP_COUNT; ++i) {
        const JsonValue& item = found->items[i];
        if (item.kind == JsonValue::Kind::String && valid(item.text)) {
            target[i] = item.text;
        } else {
            LogPlaceholder(log, origin, std::string(key) + "[" + std::to_string(i) + "]", problem);
        }
    }
}

/// Where a settings file may lie when no variable names one, in the order they are tried.
std::vector<fs::path> CandidatePaths() {
    std::vector<fs::path> paths;
    // Where the system does not name the program's folder, that place is skipped.
    if (const fs::path folder = ProgramPlaces::ExecutableFolder(); !folder.empty())
        paths.push_back(folder / AppSettings::FILE_NAME);
#ifdef VELMORA_SETTINGS_SOURCE_FILE
    paths.emplace_back(VELMORA_SETTINGS_SOURCE_FILE);
#endif
    return paths;
}

}  // namespace

AppSettings AppSettings::Load(Log& log) {
    if (const auto named = ProgramPlaces::Variable(PATH_VARIABLE)) {
        // A file asked for by name is the one meant: no quiet fall-through to another copy.
        return FromFile(*named, log);
    }
    for (const fs::path& candidate : CandidatePaths()) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return FromFile(candidate, log);
    }
    log.Write(std::string("App settings: no ") + FILE_NAME +
              " next to the program or in the source tree (set " + PATH_VARIABLE +
              " to name one); using the built-in placeholder values");
    return {};
}

AppSettings AppSettings::FromFile(const fs::path& path, Log& log) {
    // The variable may name anything: a device or a FIFO is refused unread, never waited on.
    std::string text;
    const BoundedFile::Outcome outcome = BoundedFile::Read(path.string(), MAX_FILE_BYTES, text);
    if (outcome != BoundedFile::Outcome::Read) {
        log.Write("App settings: cannot read " + path.string() + " (" + BoundedFile::Reason(outcome) +
                  "); using the built-in placeholder values");
        return {};
    }
    return FromJson(text, path.string(), log);
}

AppSettings AppSettings::FromJson(std::string_view text, std::string_view origin, Log& log) {
    AppSettings settings;
    std::string error;
    const std::optional<JsonValue> parsed = JsonReader::Read(text, KEEP_DEPTH, error);
    if (!parsed || parsed->kind != JsonValue::Kind::Object) {
        log.Write("App settings: " + std::string(origin) +
                  " is not a JSON object; using the built-in placeholder values");
        return settings;
    }
    const JsonValue& document = *parsed;
    ReadText(document, "title", IsDisplayTitle, "is not a short line of text", settings.title, origin, log);
    ReadText(document, "supportEmail", IsSafeAddress, "is not a plain mail address", settings.supportEmail,
             origin, log);
    ReadText(document, "packageId", IsPlainIdentifier, "is not a plain package name", settings.packageId,
             origin, log);
    ReadFour(document, "otherApps", IsPlainIdentifier, "is not a plain package name", settings.otherApps,
             origin, log);
    ReadFour(document, "otherAppNames", IsGameName, "is not a short name", settings.otherAppNames, origin,
             log);
    ReadText(document, "leaderboardId", IsPlainIdentifier, "is not a plain identifier",
             settings.leaderboardId, origin, log);
    ReadText(document, "advertUnitId", IsPlainIdentifier, "is not a plain identifier", settings.advertUnitId,
             origin, log);
    return settings;
}

bool AppSettings::IsPlainIdentifier(std::string_view id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '_'; });
}

bool AppSettings::IsSafeAddress(std::string_view address) {
    // Anything beyond these (?, &, #, %, blanks, a second @) would change what the mail link says.
    const std::size_t at = address.find('@');
    if (address.size() > MAX_ADDRESS_BYTES || at == std::string_view::npos || at == 0 ||
        at + 1 == address.size())
        return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    const bool localOk = std::all_of(local.begin(), local.end(), [](char c) {
        return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '-' || c == '+';
    });
    const bool domainOk = std::all_of(domain.begin(), domain.end(),
                                      [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; });
    return localOk && domainOk;
}

std::string AppSettings::StorePage(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

}  // namespace velmora
