#pragma once

#include <string>
#include <vector>

#include "platform/AdvertisingSdk.h"

namespace velmora {

/// The advertising SDK as tests and the driver play it: nothing happens until they say so.
/// It answers the initialisation, loads or fails the newest advert, and closes a shown one.
class ScriptedAdvertisingSdk : public AdvertisingSdk {
public:
    /// Where the newest advert object stands.
    enum class Slot { None, Requested, Loaded, Failed, Shown, Closed };

    ScriptedAdvertisingSdk();
    ~ScriptedAdvertisingSdk() override;

    void Initialize(InitHandler onComplete) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;

    /// Reports the end of the initialisation with `status`; false when nobody asked for it.
    bool CompleteInitialization(const AdapterStatusMap& status);
    /// The newest advert finishes loading (false unless it was requested and not yet loaded).
    bool FinishLoading();
    /// The newest advert's load fails: it stays unloaded, and nothing is reported.
    bool FailLoading();
    /// The player closes the advert on screen (false when none is shown).
    bool CloseShown();

    Slot CurrentSlot() const;
    static const char* SlotName(Slot slot);
    int CreatedCount() const { return _created; }
    int ShownCount() const { return _shown; }
    int LiveCount() const { return static_cast<int>(_ads.size()); }
    const std::string& LastAdUnitId() const { return _lastAdUnitId; }

private:
    class Ad;

    Ad* Newest() const { return _ads.empty() ? nullptr : _ads.back(); }

    InitHandler _initHandler;
    std::vector<Ad*> _ads;  ///< the advert objects not yet destroyed, oldest first
    int _created = 0;
    int _shown = 0;
    std::string _lastAdUnitId;
};

}  // namespace velmora
