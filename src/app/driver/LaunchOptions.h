#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/WallClock.h"

namespace velmora {

/// A device orientation by its command-line name (portrait, landscape-left, face-up, ...).
std::optional<DeviceOrientation> ParseOrientation(const std::string& name);

/// The command-line options shared by the headless driver and the desktop program.
struct LaunchOptions {
    EngineConfig engine;
    std::optional<LocalDateTime> now;
    int fps = 60;
    std::string script;      ///< desktop: run this command file
    std::string screenshot;  ///< desktop: save the window here when the script ends
    bool sizeGiven = false;

    /// Parses argv; false with a message in `error` for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
};

}  // namespace velmora
