/*
 * Keeps a text in a single file and replaces it whole. Write and WriteUnfinished both go through
 * WriteFile, which creates the directory, fills the target and syncs it; Write then renames the
 * result over the store, while WriteUnfinished stops there and leaves the temporary file for
 * Recover to remove. MoveAside, CopyAside and KeepAside put a file under a fresh name from
 * FreeAsidePath and answer with that name, or with an empty string on failure.
 */
#include "platform/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Bounds the search for a free name: when all are taken, the answer is an empty string.
constexpr int MAX_ASIDE_NUMBER = 10000;

// A write may take fewer bytes than asked, so the next one goes on from `written`: if 4 of 10
// bytes are taken, 6 remain from offset 4. On false, errno holds the reason; empty text succeeds
// without a call.
bool WriteAll(int fd, const std::string& bytes) {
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

/// Makes a finished rename survive a power cut; failure only weakens that, so it is ignored.
void SyncDirectoryOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as `store` has no parent part; its directory is the current one.
    if (parent.empty()) {
        parent = ".";
    }
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string FileStorage::FreeAsidePath(const std::string& base) {
    for (int n = 1; n <= MAX_ASIDE_NUMBER; ++n) {
        std::string candidate = base + ".damaged-" + std::to_string(n);
        std::error_code error;
        // symlink_status does not follow links, so a dangling link also counts as taken.
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            return candidate;
        }
    }
    return {};
}

void FileStorage::Recover() {
    std::error_code error;
    const std::string temporary = TemporaryPath();
    if (fs::exists(fs::symlink_status(temporary, error))) {
        fs::remove(temporary, error);
        _log.Write("store: removed " + temporary + ", left by a save that did not finish");
    }
}

StoreStorage::ReadOutcome FileStorage::Read(std::string& text) {
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    // Tested before `error`, which a missing file may set too; the other way round, a first start
    // would read as Unreadable.
    if (status.type() == fs::file_type::not_found) {
        return ReadOutcome::Missing;
    }
    if (error || status.type() != fs::file_type::regular) {
        return ReadOutcome::Unreadable;
    }
    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        return ReadOutcome::Unreadable;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file makes only `content` fail, not `in`, so it reads as empty text. `text` is
    // untouched unless the outcome is Read.
    if (in.bad()) {
        return ReadOutcome::Unreadable;
    }
    text = std::move(content).str();
    return ReadOutcome::Read;
}

StoreResult FileStorage::Write(const std::string& text) {
    const std::string temporary = TemporaryPath();
    if (const StoreResult written = WriteFile(temporary, text); written != StoreResult::Ok) {
        return written;
    }
    std::error_code error;
    fs::rename(temporary, _path, error);
    if (error) {
        _log.Write("store: could not rename " + temporary + " to " + _path + ": " + error.message());
        fs::remove(temporary, error);
        return StoreResult::RenameFailed;
    }
    SyncDirectoryOf(_path);
    return StoreResult::Ok;
}

StoreResult FileStorage::WriteUnfinished(const std::string& text) {
    return WriteFile(TemporaryPath(), text);
}

StoreResult FileStorage::WriteFile(const std::string& target, const std::string& text) const {
    std::error_code error;
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
        if (error) {
            _log.Write("store: could not create " + parent.string() + ": " + error.message());
            return StoreResult::WriteFailed;
        }
    }
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        _log.Write("store: could not open " + target + ": " + std::strerror(errno));
        return StoreResult::WriteFailed;
    }
    // All of it must be on the disk before the rename makes it the store.
    int failure = 0;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // errno is taken at once, because the close below may overwrite it.
        failure = errno;
    }
    // A close can report a late write error; an earlier failure keeps its own reason.
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure != 0) {
        _log.Write("store: could not write " + target + ": " + std::strerror(failure));
        fs::remove(target, error);
        return StoreResult::WriteFailed;
    }
    return StoreResult::Ok;
}

std::string FileStorage::MoveAside() {
    const std::string aside = FreeAsidePath(_path);
    if (aside.empty()) {
        return {};
    }
    std::error_code error;
    fs::rename(_path, aside, error);
    return error ? std::string() : aside;
}

std::string FileStorage::CopyAside() {
    std::string aside = FreeAsidePath(_path);
    if (aside.empty()) {
        return {};
    }
    std::error_code error;
    // copy_options::none makes an existing target an error, not something to overwrite.
    if (!fs::copy_file(_path, aside, fs::copy_options::none, error) || error) {
        return {};
    }
    return aside;
}

std::string FileStorage::KeepAside(const std::string& part, const std::string& text) {
    const std::string aside = FreeAsidePath(_path + "." + part);
    if (aside.empty()) return {};
    // O_EXCL refuses a name taken since FreeAsidePath looked, so no existing file is overwritten.
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the write failed.
    if (::close(fd) != 0 || !written) {
        std::error_code error;
        fs::remove(aside, error);
        return {};
    }
    return aside;
}

}  // namespace velmora
