#pragma once

#include <cstddef>
#include <string>

namespace velmora {

/// Reads a file from outside the game whole, but only a regular file of a bounded size: a
/// device, a FIFO or a directory put where a file was expected is refused without blocking or
/// reading, and so is a file larger than the cap.
class BoundedFile {
public:
    enum class Outcome { Read, Missing, NotRegular, TooLarge, Unreadable };

    /// Reads `path` (following links) into `bytes` when it is a regular file of at most `maxBytes`.
    static Outcome Read(const std::string& path, std::size_t maxBytes, std::string& bytes);
    /// The reason of an outcome other than Read, for log lines ("it is not a regular file").
    static const char* Reason(Outcome outcome);
};

}  // namespace velmora
