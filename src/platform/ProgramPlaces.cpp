/*
 * Asks the system afresh on each call, caching nothing, and turns a failed lookup into an empty
 * result.
 */
#include "platform/ProgramPlaces.h"

#include <cstdlib>
#include <system_error>

namespace velmora {

std::filesystem::path ProgramPlaces::ExecutableFolder() {
    std::error_code error;
    // The error_code overload reports an unreadable link without throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return {};
    return program.parent_path();
}

std::optional<std::string> ProgramPlaces::Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace velmora
