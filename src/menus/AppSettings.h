#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

class Log;

/// The values that identify the application to the outside world: its store entry, the other
/// applications offered on the more-games panel (and their names), the support address and the
/// services' ids.
/// They only ever become parts of URIs (market://details?id=…, mailto:…), so every value is
/// checked before use: an identifier is a plain package name ([A-Za-z0-9._]), the address has
/// nothing that could end the address part of a mail link. A value that fails keeps its
/// built-in placeholder, with a log line naming it.
class AppSettings {
public:
    static constexpr std::size_t OTHER_APP_COUNT = 4;
    /// The environment variable that names a settings file, before any other place.
    static constexpr const char* PATH_VARIABLE = "VELMORA_SETTINGS";
    static constexpr const char* FILE_NAME = "app-settings.json";

    // The built-in values are the placeholders that config/app-settings.json ships with.
    std::string title = "Velmora FreeCell";
    std::string supportEmail = "support@example.com";
    std::string packageId = "com.example.velmorafreecell";
    /// In the order of the more-games panel's buttons 0 to 3.
    std::array<std::string, OTHER_APP_COUNT> otherApps{"com.example.othergame0", "com.example.othergame1",
                                                       "com.example.othergame2", "com.example.othergame3"};
    /// The other applications' names as the more-games panel shows them, in the same order.
    std::array<std::string, OTHER_APP_COUNT> otherAppNames{"Velmora Solitaire", "Velmora Spider",
                                                           "Velmora Pyramid", "Velmora Golf"};
    std::string leaderboardId = "example_leaderboard_highscores";
    std::string advertUnitId = "example_interstitial_unit";

    friend bool operator==(const AppSettings&, const AppSettings&) = default;

    /// Reads the settings from the first place that has them: the file named by VELMORA_SETTINGS,
    /// app-settings.json next to the executable, the source tree's copy. A named or found file
    /// that cannot be used, or no file at all, gives the built-in values and one log line.
    static AppSettings Load(Log& log);
    /// Reads one file; a missing or damaged file gives the built-in values and one log line.
    static AppSettings FromFile(const std::filesystem::path& path, Log& log);
    /// Reads settings text; `origin` names it in log lines.
    static AppSettings FromJson(std::string_view text, std::string_view origin, Log& log);

    /// A store package identifier: non-empty, letters, digits, '.' and '_' only.
    static bool IsPlainIdentifier(std::string_view id);
    /// A mail address that can stand between "mailto:" and "?subject=" as it is.
    static bool IsSafeAddress(std::string_view address);
    /// The store page of an application: "market://details?id=" and its identifier.
    static std::string StorePage(std::string_view packageId);
};

}  // namespace velmora
