#include "publisher/bridge/ADParam.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Zv {

std::string_view ADResultName(ADResult result) {
    switch (result) {
        case ADResult::Success: return "Success";
        case ADResult::Failed: return "Failed";
        case ADResult::NotReady: return "NotReady";
    }
    return "NotReady";
}

ADResult ADParam::GetResult() const {
    if (adResult == 0) return ADResult::Success;
    if (adResult == 1) return ADResult::Failed;
    return ADResult::NotReady;
}

ADRewardStatus ADParam::GetRewardStatus() const {
    return rewardStatus >= 1 && rewardStatus <= 4 ? static_cast<ADRewardStatus>(rewardStatus) : ADRewardStatus::NoReward;
}

std::string ADParam::ToString() const {
    nlohmann::ordered_json j;
    j["palatformName"] = palatformName;
    j["msg"] = msg;
    j["adName"] = adName;
    j["adType"] = adType;
    j["adResult"] = adResult;
    j["code"] = code;
    j["ecpm"] = ecpm;
    j["isPlayAgain"] = isPlayAgain;
    j["rewardStatus"] = rewardStatus;
    j["tradeId"] = tradeId;
    j["sid"] = sid;
    j["openType"] = openType;
    j["status"] = status;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

void Read(const nlohmann::json& j, const char* name, std::string& out) {
    if (auto it = j.find(name); it != j.end() && it->is_string()) out = it->get<std::string>();
}

// Whole numbers in int range only: a fraction or a huge value is not an int member.
void Read(const nlohmann::json& j, const char* name, int& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
    }
}

}  // namespace

bool ADParam::FromJson(std::string_view text, ADParam& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    ADParam p;
    Read(j, "palatformName", p.palatformName);
    Read(j, "msg", p.msg);
    Read(j, "adName", p.adName);
    Read(j, "adType", p.adType);
    Read(j, "adResult", p.adResult);
    Read(j, "code", p.code);
    Read(j, "ecpm", p.ecpm);
    Read(j, "isPlayAgain", p.isPlayAgain);
    Read(j, "rewardStatus", p.rewardStatus);
    Read(j, "tradeId", p.tradeId);
    Read(j, "sid", p.sid);
    Read(j, "openType", p.openType);
    Read(j, "status", p.status);
    out = std::move(p);
    return true;
}

}  // namespace Zv
