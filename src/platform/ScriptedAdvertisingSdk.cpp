/*
 * Plays the advertising SDK step by step, with each outcome triggered by a call. An advert enters
 * itself in _ads, its own Load and Show move it to Requested and Shown, and the SDK's methods move
 * the newest one to Loaded, Failed or Closed. Advert and SDK point at each other without owning,
 * and whichever goes first cuts the link.
 */
#include "platform/ScriptedAdvertisingSdk.h"

#include <algorithm>

namespace velmora {

class ScriptedAdvertisingSdk::Ad : public InterstitialAd {
public:
    explicit Ad(ScriptedAdvertisingSdk& sdk) : _sdk(&sdk) { _sdk->_ads.push_back(this); }
    ~Ad() override { Detach(); }

    void Load(const AdRequest&) override {
        // Overwrites whatever slot the advert had, so a failed or closed one can be requested
        // again.
        if (_sdk) slot = Slot::Requested;
    }
    bool IsLoaded() const override { return slot == Slot::Loaded; }
    void Show() override {
        if (!_sdk || slot != Slot::Loaded) return;
        slot = Slot::Shown;
        ++_sdk->_shown;
    }
    void Destroy() override { Detach(); }

    // Runs from both Destroy and the destructor; the null _sdk makes the second call do nothing.
    void Detach() {
        if (!_sdk) return;
        std::erase(_sdk->_ads, this);
        _sdk = nullptr;
        onLoaded = nullptr;
        onClosed = nullptr;
    }
    // Leaves _ads alone, because the SDK's destructor is looping over it.
    void Orphan() { _sdk = nullptr; }

    Slot slot = Slot::None;

private:
    ScriptedAdvertisingSdk* _sdk;
};

ScriptedAdvertisingSdk::ScriptedAdvertisingSdk() = default;

ScriptedAdvertisingSdk::~ScriptedAdvertisingSdk() {
    // Advert objects may outlive the SDK in their owner's hands; they go quiet.
    for (Ad* ad : _ads) ad->Orphan();
}

void ScriptedAdvertisingSdk::Initialize(InitHandler onComplete) {
    _initHandler = std::move(onComplete);
}

std::unique_ptr<InterstitialAd> ScriptedAdvertisingSdk::CreateInterstitial(std::string_view adUnitId) {
    auto ad = std::make_unique<Ad>(*this);
    ++_created;
    _lastAdUnitId = std::string(adUnitId);
    return ad;
}

bool ScriptedAdvertisingSdk::CompleteInitialization(const AdapterStatusMap& status) {
    if (!_initHandler) return false;
    // Emptied before the call, so a handler that calls Initialize again does not have its new
    // request wiped.
    auto handler = std::move(_initHandler);
    _initHandler = nullptr;
    handler(status);
    return true;
}

// With two adverts requested, the older one can't finish until the newer is detached.
bool ScriptedAdvertisingSdk::FinishLoading() {
    Ad* newest = Newest();
    if (!newest || newest->slot != Slot::Requested) return false;
    // Set before the callback, so the handler can call Show at once.
    newest->slot = Slot::Loaded;
    if (newest->onLoaded) newest->onLoaded();
    return true;
}

bool ScriptedAdvertisingSdk::FailLoading() {
    Ad* newest = Newest();
    if (!newest || newest->slot != Slot::Requested) return false;
    newest->slot = Slot::Failed;
    return true;
}

bool ScriptedAdvertisingSdk::CloseShown() {
    Ad* newest = Newest();
    if (!newest || newest->slot != Slot::Shown) return false;
    newest->slot = Slot::Closed;
    if (newest->onClosed) newest->onClosed();
    return true;
}

ScriptedAdvertisingSdk::Slot ScriptedAdvertisingSdk::CurrentSlot() const {
    const Ad* newest = Newest();
    return newest ? newest->slot : Slot::None;
}

const char* ScriptedAdvertisingSdk::SlotName(Slot slot) {
    switch (slot) {
        case Slot::None:
            return "none";
        case Slot::Requested:
            return "requested";
        case Slot::Loaded:
            return "loaded";
        case Slot::Failed:
            return "failed";
        case Slot::Shown:
            return "shown";
        case Slot::Closed:
            return "closed";
    }
    return "none";
}

}  // namespace velmora
