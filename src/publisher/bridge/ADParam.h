#pragma once
// The result of an ad as the host sends it (a JSON object), and the enumerations of the ads manager.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/FieldType.h"

namespace Zv {

enum class ADResult : std::int8_t { NotReady = -1, Success = 0, Failed = 1 };
enum class ADRewardStatus : std::uint8_t { NoReward = 0, Plaque = 1, Stage1 = 2, Stage2 = 3, Stage3 = 4 };
enum class BannerDPS : std::uint8_t { DP_100 = 1, DP_80 = 2, DP_50 = 3 };

/// "Success", "Failed" or "NotReady".
std::string_view ADResultName(ADResult result);

/// Members in the host's order; missing members keep these defaults.
class ADParam {
public:
    std::string palatformName;
    std::string msg;
    std::string adName;  ///< the placement; selects the waiting callback
    std::string adType;
    int adResult = 1;
    int code = 0;
    int ecpm = 0;
    int isPlayAgain = 1;
    int rewardStatus = 0;
    std::string tradeId;
    std::string sid;
    std::string openType;
    int status = 0;

    /// 0 Success, 1 Failed, anything else NotReady.
    ADResult GetResult() const;
    /// True exactly when "isPlayAgain" is 0 (the placement's bonus coins are granted).
    bool GetIsPlayAgain() const { return isPlayAgain == 0; }
    ADRewardStatus GetRewardStatus() const;
    const std::string& GetAgentName() const { return palatformName; }
    const std::string& GetPositionName() const { return adName; }
    int GetEcpm() const { return ecpm; }
    const std::string& GetTradeId() const { return tradeId; }
    const std::string& GetSid() const { return sid; }
    const std::string& GetOpenType() const { return openType; }
    /// The record as compact JSON, members in order.
    std::string ToString() const;

    /// Reads a JSON object: members matched by exact name, missing ones keep their defaults, members of another
    /// type are skipped. False, with the reason in `error`, when `text` is not a JSON object.
    static bool FromJson(std::string_view text, ADParam& out, std::string& error);
};

/// The result callback of an ad; `param` is null when the ad was not ready to open.
using ADCallback = std::function<void(ADResult result, const ADParam* param)>;
/// The start callback of an ad.
using AdStartCallback = std::function<void(bool playEnable, const std::string& adName)>;

}  // namespace Zv
