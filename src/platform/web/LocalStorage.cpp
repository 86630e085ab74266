/*
 * Saves one text under a key of the browser's local storage and guards it against a second tab.
 * Read and Write remember the text they last saw, and Write compares that memory with what is
 * stored now before it replaces anything. Once a difference is found, this object refuses every
 * later write. The aside methods copy a text to a free numbered key, and they return an empty name
 * when that fails.
 */
#include "platform/web/LocalStorage.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/web/PageBridge.h"

namespace velmora {

LocalStorage::Found LocalStorage::Get(const std::string& key, std::string& text) const {
    char* value = nullptr;
    const int status = velmora_page_storage_read(key.c_str(), &value);
    if (status < 0) return Found::Refused;
    if (status == 0 || value == nullptr) return Found::Missing;
    text = value;
    // The bridge hands over a malloc'd string, so it is released here once its text is copied.
    std::free(value);
    return Found::Found;
}

StoreStorage::ReadOutcome LocalStorage::Read(std::string& text) {
    switch (Get(_key, text)) {
        case Found::Missing:
            _lastSeen.reset();
            return ReadOutcome::Missing;
        case Found::Found:
            _lastSeen = text;
            return ReadOutcome::Read;
        case Found::Refused:
            break;
    }
    _log.Write("store: the browser refuses to read its local storage (a private window?)");
    return ReadOutcome::Unreadable;
}

bool LocalStorage::ChangedElsewhere() const {
    std::string current;
    const Found found = Get(_key, current);
    if (found == Found::Refused) return false;  // the write will say why it fails
    // A missing key is a change only if this tab had seen a text there; a first save into empty
    // storage goes through.
    if (found == Found::Missing) return _lastSeen.has_value();
    return !_lastSeen || *_lastSeen != current;
}

bool LocalStorage::Write(const std::string& text, std::string& failure) {
    if (!_conflict && ChangedElsewhere()) {
        _conflict = true;  // first: telling the page pauses the game, which saves again
        velmora_page_store_conflict();
    }
    if (_conflict) {
        failure = "another tab of the game saved " + _key +
                  " since this one read it; this tab no longer saves over it";
        return false;
    }
    const int status = velmora_page_storage_write(_key.c_str(), text.c_str());
    if (status != 0) {
        failure = status == 1 ? "the browser's storage is full; " + _key + " was not saved"
                              : "the browser refused to save " + _key;
        return false;
    }
    // Without this, the tab's next Write would take its own save for another tab's.
    _lastSeen = text;
    return true;
}

// For base "save" with "save.damaged-1" taken, the answer is "save.damaged-2"; empty when all the
// numbers are taken or the storage refuses a read.
std::string LocalStorage::FreeAsideKey(const std::string& base) const {
    for (int n = 1; n <= MAX_ASIDE_NUMBER; ++n) {
        std::string candidate = base + ".damaged-" + std::to_string(n);
        std::string ignored;
        const Found found = Get(candidate, ignored);
        if (found == Found::Missing) return candidate;
        if (found == Found::Refused) return {};
    }
    return {};
}

std::string LocalStorage::CopyAside() {
    std::string text;
    if (Get(_key, text) != Found::Found) return {};
    const std::string aside = FreeAsideKey(_key);
    if (aside.empty() || velmora_page_storage_write(aside.c_str(), text.c_str()) != 0) return {};
    return aside;
}

std::string LocalStorage::KeepAside(const std::string& part, const std::string& text) {
    const std::string aside = FreeAsideKey(_key + "." + part);
    if (aside.empty() || velmora_page_storage_write(aside.c_str(), text.c_str()) != 0) return {};
    return aside;
}

std::string LocalStorage::MoveAside() {
    const std::string aside = CopyAside();
    // The original is removed only after its copy is written, so a full storage loses nothing.
    if (aside.empty()) return {};
    velmora_page_storage_remove(_key.c_str());
    // The key is now expected to be missing, so the next Write sees no conflict.
    _lastSeen.reset();
    return aside;
}

}  // namespace velmora
