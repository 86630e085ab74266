#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

/// An adapter's initialisation state as the advertising SDK reports it.
enum class AdapterState { NotReady = 0, Ready = 1 };

/// The SDK's report of its initialisation: adapter name to state.
using AdapterStatusMap = std::map<std::string, AdapterState>;

/// A request for an advert; the game only ever sends the default one.
struct AdRequest {};

/// One full-screen advert. Its owner subscribes to its notifications, loads it, asks whether it
/// is loaded, shows it and destroys it; a destroyed advert reports nothing more.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    std::function<void()> onLoaded;
    std::function<void()> onClosed;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

/// The advertising SDK the game talks to. The report of its initialisation may arrive on a
/// thread of its own, so the game hands its follow-up to the engine's main-thread queue; an
/// advert's loaded and closed notifications arrive on the main thread.
class AdvertisingSdk {
public:
    using InitHandler = std::function<void(const AdapterStatusMap&)>;

    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(InitHandler onComplete) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;
    /// The default request of the SDK's request builder, with no options.
    AdRequest BuildRequest() const { return {}; }
};

}  // namespace velmora
