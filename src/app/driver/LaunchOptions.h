#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/WallClock.h"

namespace velmora {

/// A device orientation by its command-line name (portrait, landscape-left, face-up, ...).
std::optional<DeviceOrientation> ParseOrientation(const std::string& name);

/// The safe-area insets from four numbers of pixels, top, right, bottom, left; false for anything else.
bool ParseInsets(const std::vector<std::string>& sides, SafeInsets& insets);

/// Which outside services a program runs with: the scripted ones that the driver's `service`
/// command answers for, or the local ones a player uses (house adverts, the local leaderboard).
enum class ServiceKind { Scripted, Local };

/// The two programs that take these options; each refuses the options only the other uses.
enum class LaunchProgram { Headless, Desktop };

/// The command-line options shared by the headless driver and the desktop program.
struct LaunchOptions {
    EngineConfig engine;
    std::optional<LocalDateTime> now;
    int fps = 60;
    std::string script;      ///< desktop: run this command file
    std::string screenshot;  ///< desktop: save the window here when the script ends
    bool sizeGiven = false;
    std::optional<ServiceKind> services;  ///< unset: the program's own default
    int deal = 0;                         ///< a classic deal to open, as a deal link does; 0: none

    /// Parses argv; false with a message in `error` for an unknown option, one `program` does not
    /// use, or a bad value.
    static bool Parse(const std::vector<std::string>& args, LaunchProgram program, LaunchOptions& out,
                      std::string& error);
};

}  // namespace velmora
