/*
 * Converts an ad answer between JSON text and ADParam, and turns its raw numbers into enum values.
 * The table kMembers pairs each JSON key with a member and drives both directions, while the Read
 * overloads decide which incoming values are accepted.
 */
#include "publisher/bridge/ADParam.h"

#include <cstdint>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace Zv {

std::string_view ADResultName(ADResult result) {
    switch (result) {
        case ADResult::Success: return "Success";
        case ADResult::Failed: return "Failed";
        case ADResult::NotReady: return "NotReady";
    }
    // Reached only by a value cast from outside the enum.
    return "NotReady";
}

ADResult ADParam::GetResult() const {
    if (adResult == 0) return ADResult::Success;
    if (adResult == 1) return ADResult::Failed;
    // Any other number, negative ones included, counts as not ready.
    return ADResult::NotReady;
}

ADRewardStatus ADParam::GetRewardStatus() const {
    // The range test keeps the cast within 1 to 4; 0 or 5 gives NoReward.
    return rewardStatus >= 1 && rewardStatus <= 4 ? static_cast<ADRewardStatus>(rewardStatus) : ADRewardStatus::NoReward;
}

namespace {

// The members in the host's order.
using Member = std::variant<std::string ADParam::*, int ADParam::*>;
// A new member needs a row here to be read and written. The keys must match the JSON letter for
// letter, odd spelling included.
const std::pair<const char*, Member> kMembers[] = {
    {"palatformName", &ADParam::palatformName}, {"msg", &ADParam::msg},       {"adName", &ADParam::adName},
    {"adType", &ADParam::adType},               {"adResult", &ADParam::adResult}, {"code", &ADParam::code},
    {"ecpm", &ADParam::ecpm},                   {"isPlayAgain", &ADParam::isPlayAgain},
    {"rewardStatus", &ADParam::rewardStatus},   {"tradeId", &ADParam::tradeId}, {"sid", &ADParam::sid},
    {"openType", &ADParam::openType},           {"status", &ADParam::status},
};

void Read(const nlohmann::json& value, std::string& out) {
    // A value of another type leaves the member as it was.
    if (value.is_string()) out = value.get<std::string>();
}

// Whole numbers in int range only: a fraction or a huge value is not an int member.
void Read(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return;
    // Read as 64 bits so that the range test sees 3000000000 itself and not a wrapped int.
    const auto v = value.get<std::int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

}  // namespace

std::string ADParam::ToString() const {
    nlohmann::ordered_json j;
    for (const auto& entry : kMembers) {
        const auto& name = entry.first;
        std::visit([&](auto m) { j[name] = this->*m; }, entry.second);
    }
    // The replace handler puts a substitute character where a string is not valid UTF-8; the
    // default would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ADParam::FromJson(std::string_view text, ADParam& out, std::string& error) {
    // With exceptions off, bad text gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Filled apart from `out`, which stays untouched on failure; keys missing from the text keep
    // their defaults, not values from an earlier answer.
    ADParam p;
    for (const auto& [name, member] : kMembers)
        if (auto it = j.find(name); it != j.end()) std::visit([&](auto m) { Read(*it, p.*m); }, member);
    out = std::move(p);
    return true;
}

}  // namespace Zv
