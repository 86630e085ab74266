// Any text as the settings file: reading never crashes, and every value taken passes the check
// that keeps it from changing what a store or mail link says.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "menus/AppSettings.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using velmora::AppSettings;
    using velmora::fuzz::Require;
    velmora::Log log;
    const AppSettings settings =
        AppSettings::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", log);
    Require(AppSettings::IsSafeAddress(settings.supportEmail), "the support address is safe");
    Require(AppSettings::IsPlainIdentifier(settings.packageId), "the package id is plain");
    Require(AppSettings::IsPlainIdentifier(settings.leaderboardId), "the leaderboard id is plain");
    Require(AppSettings::IsPlainIdentifier(settings.advertUnitId), "the advert unit id is plain");
    for (const auto& app : settings.otherApps)
        Require(AppSettings::IsPlainIdentifier(app), "other apps are plain");
    Require(velmora::Utf8::IsValid(settings.title), "the title is UTF-8");
    for (const auto& name : settings.otherAppNames)
        Require(velmora::Utf8::IsValid(name), "app names are UTF-8");
    for (const auto& line : log.Lines()) Require(velmora::Utf8::IsValid(line), "log lines are UTF-8");
    return 0;
}
