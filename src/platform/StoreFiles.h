#pragma once

#include <string>
#include <vector>

namespace velmora {

/// The file work under the preference store: where a save goes, how it is written so that a
/// crash leaves the old file or the new one whole, and how a file is kept aside, never lost.
class StoreFiles {
public:
    /// Where a store at `path` is written: the path itself, or the target of a link, so that a
    /// store linked into another folder stays a link.
    static std::string TargetOf(const std::string& path);

    /// Writes `bytes` to a new file beside `target` under a name no file has yet
    /// (`<target>.tmp-XXXXXX`) and syncs it. On success `temporary` names it, ready to be
    /// renamed over the target; on failure nothing is left and `failure` says why.
    static bool WriteTemporary(const std::string& target, const std::string& bytes, std::string& temporary,
                               std::string& failure);
    /// Makes a write past the file-size limit (`ulimit -f`) fail with EFBIG, a failed save like a
    /// full disk, instead of ending the program with SIGXFSZ. For every program with a store file.
    static void IgnoreFileSizeSignal();
    /// Makes a finished rename survive a power cut; failure only weakens that, so it is ignored.
    static void SyncFolderOf(const std::string& path);
    /// Removes the temporary files a save of `target` left when it never reached its rename
    /// (files and links only: a folder at such a name is nobody's save); the paths removed.
    static std::vector<std::string> RemoveLeftoverTemporaries(const std::string& target);

    /// `<path>.damaged-N` with the first N from 1 that names nothing yet; empty when all are taken.
    static std::string FreeAsidePath(const std::string& path);
    /// Copies the file to a free `<path>.damaged-N` (never over an existing file); the copy's
    /// path, or empty on failure.
    static std::string CopyAside(const std::string& path);
    /// Writes `bytes` to a new `<base>.damaged-N` (never over an existing file) and syncs it; the
    /// path written, or empty on failure.
    static std::string WriteAside(const std::string& base, const std::string& bytes);
};

}  // namespace velmora
