#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora {

/// What the system tells the program about where it runs: its own folder and its environment,
/// the places a file shipped beside the program or named by the user is looked for.
class ProgramPlaces {
public:
    /// The folder that holds the running program, or empty where the system does not say
    /// (only Linux names it, through /proc/self/exe).
    static std::filesystem::path ExecutableFolder();
    /// The value of the environment variable `name`; nothing when it is unset or empty.
    static std::optional<std::string> Variable(const char* name);
};

}  // namespace velmora
