#pragma once

#include <functional>

#include "platform/AdvertisingSdk.h"

namespace velmora {

/// The game's own adverts, for builds that reach no advertising network: the SDK is ready at
/// once, an advert loads at once, and showing it hands it to the presenter (a full-screen panel
/// of the game's), which calls back when the player closes it.
class HouseAdvertisingSdk : public AdvertisingSdk {
public:
    using Presenter = std::function<void(std::function<void()> onClosed)>;

    void Initialize(InitHandler onComplete) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;
    /// Who shows a house advert; without one an advert closes as soon as it is shown.
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    static constexpr const char* ADAPTER_NAME = "HouseAdapter";

private:
    Presenter _presenter;
};

}  // namespace velmora
