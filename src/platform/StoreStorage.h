#pragma once

#include <string>

namespace velmora {

/// A place other than a file for the preference store's text (the page's local storage in a
/// browser), kept under the same rules as the store's file: a write replaces the text whole or
/// leaves it as it was, and a damaged text is set aside (never deleted) under another name.
class StoreStorage {
public:
    enum class ReadOutcome { Missing, Read, Unreadable };

    StoreStorage() = default;
    virtual ~StoreStorage() = default;
    StoreStorage(const StoreStorage&) = delete;
    StoreStorage& operator=(const StoreStorage&) = delete;

    /// Where the store lives, for log lines.
    virtual const std::string& Name() const = 0;
    virtual ReadOutcome Read(std::string& text) = 0;
    /// Replaces the stored text whole, or leaves it as it was and says why in `failure` (the
    /// store reports a failing save once, and once more when saving works again).
    virtual bool Write(const std::string& text, std::string& failure) = 0;
    /// Moves the stored text aside under a new name; that name, or empty when it could not.
    virtual std::string MoveAside() = 0;
    /// Keeps a copy of the stored text under a new name; that name, or empty when it could not.
    virtual std::string CopyAside() = 0;
    /// Keeps `text`, the value of the store's key `part`, under a new name; that name, or empty.
    virtual std::string KeepAside(const std::string& part, const std::string& text) = 0;
};

}  // namespace velmora
