#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace velmora {

/// A new empty folder in the system's temporary folder, named `prefix` and a suffix that no
/// other folder there has. A process id is not enough: every test program in node has the same
/// one, and two test runs (two checkouts, two builds) may share the machine's temporary folder.
/// Empty when no folder could be made.
inline std::filesystem::path NewScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace velmora
