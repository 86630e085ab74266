/*
 * Answers the advertising calls without any network, running the completion and load callbacks
 * inside the call itself. Adverts refer to the SDK's presenter, so the SDK must outlive them.
 */
#include "platform/HouseAdvertisingSdk.h"

#include <memory>

namespace velmora {

namespace {

class HouseAd : public InterstitialAd {
public:
    explicit HouseAd(const HouseAdvertisingSdk::Presenter& presenter) : _presenter(presenter) {}
    ~HouseAd() override { Destroy(); }

    void Load(const AdRequest&) override {
        if (!*_alive) return;
        _loaded = true;
        if (onLoaded) onLoaded();
    }
    bool IsLoaded() const override { return _loaded; }
    void Show() override {
        if (!*_alive || !_loaded) return;
        // One load buys one showing; a second Show needs another Load.
        _loaded = false;
        // The panel may close after this object is gone; the token tells the callback so.
        auto closed = [this, alive = _alive] {
            // `*alive` is read first: once it is false, `this` may dangle and onClosed must not be
            // touched.
            if (*alive && onClosed) onClosed();
        };
        if (_presenter) {
            _presenter(closed);
        } else {
            closed();
        }
    }
    void Destroy() override {
        *_alive = false;
        onLoaded = nullptr;
        onClosed = nullptr;
    }

private:
    // A reference, so a presenter set after the advert was created is still used.
    const HouseAdvertisingSdk::Presenter& _presenter;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _loaded = false;
};

}  // namespace

void HouseAdvertisingSdk::Initialize(InitHandler onComplete) {
    if (onComplete) onComplete({{ADAPTER_NAME, AdapterState::Ready}});
}

std::unique_ptr<InterstitialAd> HouseAdvertisingSdk::CreateInterstitial(std::string_view) {
    return std::make_unique<HouseAd>(_presenter);
}

}  // namespace velmora
