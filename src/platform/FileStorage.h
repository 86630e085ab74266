#pragma once

#include <string>

#include "platform/StoreStorage.h"

namespace velmora {

class Log;

/// The store in one file. A write goes to `<path>.tmp`, is synced, and is renamed over the
/// file, so a crash leaves one store whole; a `<path>.tmp` left by a crash is removed by
/// Recover. Damaged files go aside as `<path>.damaged-N`, the first free N from 1.
class FileStorage : public StoreStorage {
public:
    FileStorage(std::string path, Log& log) : _path(std::move(path)), _log(log) {}

    const std::string& Name() const override { return _path; }
    void Recover() override;
    ReadOutcome Read(std::string& text) override;
    StoreResult Write(const std::string& text) override;
    std::string MoveAside() override;
    std::string CopyAside() override;
    /// Into a new file `<path>.<part>.damaged-N`, synced.
    std::string KeepAside(const std::string& part, const std::string& text) override;
    StoreResult WriteUnfinished(const std::string& text) override;

private:
    std::string TemporaryPath() const { return _path + ".tmp"; }
    static std::string FreeAsidePath(const std::string& base);
    StoreResult WriteFile(const std::string& target, const std::string& text) const;

    std::string _path;
    Log& _log;
};

}  // namespace velmora
