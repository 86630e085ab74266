/*
 * Starts the advertising SDK, then keeps replacing a single interstitial: the init report, a
 * closed advert and a ShowAd that cannot show one all lead to the same delayed request routine.
 * The current advert object and the ShowAd count are the shared state.
 */
#include "menus/AdManagerScript.h"

#include "platform/Engine.h"

namespace velmora {

void AdManagerScript::Start() {
    GetEngine().Ads().Initialize(
        [this](const AdapterStatusMap& status) { HandleInitCompleteAction(status); });
}

void AdManagerScript::HandleInitCompleteAction(const AdapterStatusMap& status) {
    Log& log = GetEngine().GetLog();
    for (const auto& [name, state] : status) {
        if (state == AdapterState::NotReady) log.Write("Adapter: " + name + " not ready.");
        if (state == AdapterState::Ready) log.Write("Adapter: " + name + " is initialized.");
    }
    // The report may come from the SDK's own thread; timed routines start on the main thread.
    GetEngine().MainThread().Post([this] { StartRoutine(RequestAndLoadInterstitialAd()); });
}

Routine AdManagerScript::RequestAndLoadInterstitialAd() {
    co_await Wait(2.0);
    // The old advert is dropped only after the wait, so it stays available to ShowAd for those 2
    // s.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    interstitialAd = GetEngine().Ads().CreateInterstitial(AdUnitId);
    // Both handlers are attached before Load, so its outcome finds them in place.
    interstitialAd->onLoaded = [this] { AdLoadedHandle(); };
    interstitialAd->onClosed = [this] { AdClosedHandle(); };
    interstitialAd->Load(CreateAdRequest());
}

void AdManagerScript::ShowAd() {
    if (interstitialAd) {
        // The first call sees 0 and requests a fresh advert even if one is loaded; the second sees
        // 1 and may show it.
        if (interstitialAd->IsLoaded() && showCount >= 1) {
            interstitialAd->Show();
        } else {
            StartRoutine(RequestAndLoadInterstitialAd());
        }
    }
    ++showCount;
}

void AdManagerScript::LoadAd() {
    StartRoutine(RequestAndLoadInterstitialAd());
}

AdRequest AdManagerScript::CreateAdRequest() const {
    return GetEngine().Ads().BuildRequest();
}

void AdManagerScript::AdLoadedHandle() {
    GetEngine().GetLog().Write("New Ad is loaded");
}

void AdManagerScript::AdClosedHandle() {
    GetEngine().GetLog().Write("One ad is closed");
    StartRoutine(RequestAndLoadInterstitialAd());
}

}  // namespace velmora
