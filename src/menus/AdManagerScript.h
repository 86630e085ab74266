#pragma once

#include <memory>
#include <string>

#include "platform/AdvertisingSdk.h"
#include "platform/Component.h"

namespace velmora {

/// Keeps one interstitial advert loaded and shows it at game starts, from the second of a run
/// on. The SDK is initialised once; an advert is requested 2 s after the SDK is ready and 2 s
/// after each one closes. Nothing is stored and nothing is shown to the player when adverts fail.
class AdManagerScript : public Component {
public:
    /// How many times ShowAd was called in this run.
    int showCount = 0;
    /// The advert unit issued by the advertising network (a setting).
    std::string AdUnitId;
    /// The current advert object, none until the first request; each request replaces it.
    std::unique_ptr<InterstitialAd> interstitialAd;

    void Start() override;

    void HandleInitCompleteAction(const AdapterStatusMap& status);
    Routine RequestAndLoadInterstitialAd();
    /// Called at every game start: shows a loaded advert, except at the first game start of the
    /// run, or asks for a fresh one.
    void ShowAd();
    void LoadAd();
    AdRequest CreateAdRequest() const;
    void AdLoadedHandle();
    void AdClosedHandle();
};

}  // namespace velmora
