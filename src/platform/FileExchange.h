#pragma once

#include <functional>
#include <string>

namespace velmora {

/// The platform's way of handing the player a file and of taking one from them: a download and
/// a file picker in a browser. Where it has none (the desktop, headless) the game reads and
/// writes a file of its own choosing instead.
class FileExchange {
public:
    /// Offers `text` to the player as a file named `name`; true once handed over.
    using Offer = std::function<bool(const std::string& name, const std::string& text)>;
    /// Asks the player to pick a file; its text comes back later, through the game's own call.
    using Pick = std::function<void()>;

    void SetHandlers(Offer offer, Pick pick) {
        _offer = std::move(offer);
        _pick = std::move(pick);
    }
    bool HasHandlers() const { return _offer && _pick; }
    bool OfferFile(const std::string& name, const std::string& text) const {
        return _offer && _offer(name, text);
    }
    void PickFile() const {
        if (_pick) _pick();
    }
    /// Who takes a picked file's text (the game's progress page while it lives; none: dropped).
    void SetReceiver(std::function<void(const std::string&)> receiver) { _receiver = std::move(receiver); }
    /// The platform hands over the text of the file the player picked.
    void Picked(const std::string& text) const {
        if (_receiver) _receiver(text);
    }
    /// Starts the game again on the store as it now is (a browser reloads its page); false where
    /// the platform cannot, and the player starts it again.
    void SetRestart(std::function<void()> restart) { _restart = std::move(restart); }
    bool Restart() const {
        if (!_restart) return false;
        _restart();
        return true;
    }

    /// What the platform says of its storage: whether it promised to keep it (a browser's
    /// persisted storage). Unknown where the platform says nothing.
    enum class Keeping { Unknown, Promised, NotPromised };
    Keeping StorageKeeping() const { return _keeping; }
    void SetStorageKeeping(Keeping keeping) { _keeping = keeping; }

private:
    Offer _offer;
    Pick _pick;
    std::function<void(const std::string&)> _receiver;
    std::function<void()> _restart;
    Keeping _keeping = Keeping::Unknown;
};

}  // namespace velmora
