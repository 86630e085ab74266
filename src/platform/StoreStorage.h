#pragma once

#include <string>

namespace velmora {

/// The outcome of a store operation that touches its storage; the caller must look at it.
enum class [[nodiscard]] StoreResult{Ok, NoFile, WriteFailed, RenameFailed};

/// Where the preference store's text lives: a file on the desktop, the page's local storage in
/// a browser. Every storage keeps the same rules: a write replaces the text whole or leaves it
/// as it was, and a damaged text is set aside (never deleted) where a player can find it.
class StoreStorage {
public:
    enum class ReadOutcome { Missing, Read, Unreadable };

    StoreStorage() = default;
    virtual ~StoreStorage() = default;
    StoreStorage(const StoreStorage&) = delete;
    StoreStorage& operator=(const StoreStorage&) = delete;

    /// Where the store lives, for log lines.
    virtual const std::string& Name() const = 0;
    /// Before the first read: clears what a write that never finished left behind.
    virtual void Recover() {}
    virtual ReadOutcome Read(std::string& text) = 0;
    /// Replaces the stored text whole, or logs why not and leaves it as it was.
    virtual StoreResult Write(const std::string& text) = 0;
    /// Moves the stored text aside under a new name; that name, or empty when it could not.
    virtual std::string MoveAside() = 0;
    /// Keeps a copy of the stored text under a new name; that name, or empty when it could not.
    virtual std::string CopyAside() = 0;
    /// Keeps `text`, one value of the store named `part`, under a new name beside the store;
    /// that name, or empty when it could not.
    virtual std::string KeepAside(const std::string& part, const std::string& text) = 0;
    /// For tests of a crash mid-write: does what a write does before its last step.
    virtual StoreResult WriteUnfinished(const std::string& /*text*/) { return StoreResult::NoFile; }
};

}  // namespace velmora
