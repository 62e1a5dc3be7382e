#pragma once
// The placement manager: the game's placement strings as publisher placements, readiness remembered once the
// host reported it, the host's level gate on the interstitial placements, interstitials, the banner and
// rewarded videos, and the bonus coins of a video's placement. In the host's ad-debug mode videos are granted
// without showing and interstitials and the banner are skipped.
//
// One instance per runtime (rt.Get<AdManager>() through Instance), made on first use.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "publisher/ads/ADNAME.h"

namespace engine {
class Runtime;
}

namespace ZORIDE {

class AdManager {
public:
    /// Gets true when the video was watched to success.
    using ResultCallback = std::function<void(bool success)>;

    explicit AdManager(engine::Runtime& runtime);
    static AdManager& Instance(engine::Runtime& runtime);

    /// The publisher placement of a game placement string (exact, case-sensitive); NONE for any other.
    ADNAME GetAdName(const std::string& name) const;
    /// A placement once ready stays ready for the run without asking the host; every true answer sends
    /// "ad_video_ready".
    bool IsAdReady(ADNAME adName);
    /// True when the placement is one of the level-gated interstitials and the host forbids it at the level
    /// of the preferences int "CurrentLevelIndex_L" (default 0).
    bool IsAdBe(ADNAME adName);
    /// An interstitial or the banner, without a result.
    void OpenAd(ADNAME adName);
    /// A rewarded video (or a level-gated interstitial with a result). `callBackFun` runs once with true when
    /// the video was watched to success, false when it was not ready, refused or failed; never when the host
    /// does not answer. With an `owner`, an answer that comes after the owner was destroyed changes nothing:
    /// no bonus coins and no callback (logged).
    void OpenAd(ADNAME adName, ResultCallback callBackFun, const engine::TrackedObject* owner = nullptr);
    /// The bonus coins of the placement's entry in the table "AD/CallBackCoin" (loaded on the first use): the
    /// coin-award panel and the coins. A missing tool object is an error and is skipped.
    void SetADCoin(ADNAME name);

    /// The level-gated interstitial placements, in order.
    std::vector<ADNAME> plaqueName() const;
    /// Placements remembered as ready.
    const std::map<std::string, bool, std::less<>>& ReadyPlacements() const { return adReady; }

private:
    engine::Runtime& m_runtime;
    const CallBackAdAward* _callBackAdAward = nullptr;
    bool m_awardLoaded = false;
    std::map<std::string, bool, std::less<>> adReady;
};

}  // namespace ZORIDE
