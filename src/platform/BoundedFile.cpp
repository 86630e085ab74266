#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

namespace {

/// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

BoundedFile::Outcome BoundedFile::Read(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked right after.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    // ENOTDIR: a file stands where a folder on the way should be, so nothing is at the path.
    if (file.fd < 0) return errno == ENOENT || errno == ENOTDIR ? Outcome::Missing : Outcome::Unreadable;
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) return Outcome::Unreadable;
    if (!S_ISREG(status.st_mode)) return Outcome::NotRegular;
    if (status.st_size < 0 || static_cast<unsigned long long>(status.st_size) > maxBytes)
        return Outcome::TooLarge;

    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file.fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Outcome::Unreadable;
        if (count == 0) break;
        // The size is checked again as the file is read: it may grow after the stat.
        if (content.size() + static_cast<std::size_t>(count) > maxBytes) return Outcome::TooLarge;
        content.append(chunk, static_cast<std::size_t>(count));
    }
    bytes = std::move(content);
    return Outcome::Read;
}

const char* BoundedFile::Reason(Outcome outcome) {
    switch (outcome) {
        case Outcome::Read:
            return "it was read";
        case Outcome::Missing:
            return "it does not exist";
        case Outcome::NotRegular:
            return "it is not a regular file";
        case Outcome::TooLarge:
            return "it is larger than a store or settings file can be";
        case Outcome::Unreadable:
            return "it cannot be read";
    }
    return "it cannot be read";
}

}  // namespace velmora
