#include "platform/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr int MAX_ASIDE_NUMBER = 10000;
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::string_view TEMPORARY_PATTERN = "-XXXXXX";

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;  // no progress and no reason given: give up rather than spin
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

/// Copies what is left to read from `from` to `to`.
bool CopyAll(int from, int to) {
    char chunk[1 << 16];
    for (;;) {
        const ssize_t count = ::read(from, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count == 0;
        }
        if (!WriteAll(to, std::string_view(chunk, static_cast<std::size_t>(count)))) {
            return false;
        }
    }
}

/// Creates `path` (never over an existing file), fills it through `fill` and syncs it; a file
/// that could not be written whole is removed again.
template <class Fill>
bool WriteNewFile(const std::string& path, Fill fill) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = fill(fd) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

/// Whether `name` is one of the temporary names a save of `storeName` uses (`.tmp` alone is the
/// name older versions used).
bool IsTemporaryName(const std::string& name, const std::string& storeName) {
    const std::string prefix = storeName + std::string(TEMPORARY_SUFFIX);
    return name == prefix || (name.size() == prefix.size() + TEMPORARY_PATTERN.size() &&
                              name.compare(0, prefix.size() + 1, prefix + "-") == 0);
}

fs::path FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

std::string StoreFiles::TargetOf(const std::string& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return path;
    }
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target.string();
}

void StoreFiles::IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StoreFiles::WriteTemporary(const std::string& target, const std::string& bytes, std::string& temporary,
                                std::string& failure) {
    std::error_code error;
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) {
            failure = "could not create " + parent.string() + ": " + error.message();
            return false;
        }
    }
    // A fresh name each time: nothing left at an earlier name, file or folder, can be in the way.
    std::string pattern = target + std::string(TEMPORARY_SUFFIX) + std::string(TEMPORARY_PATTERN);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = "could not create a new file beside " + target + ": " + std::strerror(errno);
        return false;
    }
    // All of it must be on the disk before the rename makes it the store.
    int problem = 0;
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        problem = errno;
    }
    if (::close(fd) != 0 && problem == 0) {
        problem = errno;
    }
    if (problem != 0) {
        failure = "could not write " + pattern + ": " + std::strerror(problem);
        fs::remove(pattern, error);
        return false;
    }
    temporary = pattern;
    return true;
}

void StoreFiles::SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::vector<std::string> StoreFiles::RemoveLeftoverTemporaries(const std::string& target) {
    const std::string storeName = fs::path(target).filename().string();
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(target), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const fs::file_status status = entry->symlink_status(error);
        if (error || !IsTemporaryName(name, storeName) || fs::is_directory(status)) {
            error.clear();
            continue;
        }
        std::error_code removeError;
        if (fs::remove(entry->path(), removeError)) {
            removed.push_back(entry->path().string());
        }
    }
    return removed;
}

std::string StoreFiles::FreeAsidePath(const std::string& path) {
    for (int n = 1; n <= MAX_ASIDE_NUMBER; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            return candidate;
        }
    }
    return {};
}

std::string StoreFiles::CopyAside(const std::string& path) {
    std::string aside = FreeAsidePath(path);
    if (aside.empty()) {
        return {};
    }
    // Plain reads and writes: the library's file copy brings all of its streams into the browser
    // build for this one call.
    const int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (from < 0) {
        return {};
    }
    struct stat status {};
    const bool copied = ::fstat(from, &status) == 0 && S_ISREG(status.st_mode) &&
                        WriteNewFile(aside, [from](int to) { return CopyAll(from, to); });
    ::close(from);
    return copied ? aside : std::string();
}

std::string StoreFiles::WriteAside(const std::string& base, const std::string& bytes) {
    const std::string aside = FreeAsidePath(base);
    if (aside.empty()) return {};
    return WriteNewFile(aside, [&bytes](int fd) { return WriteAll(fd, bytes); }) ? aside : std::string();
}

}  // namespace velmora
