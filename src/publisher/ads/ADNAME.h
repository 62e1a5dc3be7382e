#pragma once
// The publisher's placements; a value's name is the placement name the host receives.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/TypeRegistry.h"

namespace ZORIDE {

enum class ADNAME : std::uint8_t {
    banner = 0,
    load_msg = 1,
    exit_game = 2,
    game_win = 3,
    extra_win = 4,
    level_win = 5,
    game_fail = 6,
    extra_fail = 7,
    activity_fail = 8,
    upgrade_dj_mfzs = 9,
    skin = 10,
    double_mfzs = 11,
    shop_mfzs = 12,
    skin_mfzs = 13,
    level_fail_mfzs = 14,
    level_up_mfzs = 15,
    dj_mfzs = 16,
    box_mfzs = 17,
    gift_mfzs = 18,
    coin_mfzs = 19,
    NONE = 20,
};

/// The value's name ("coin_mfzs"); "NONE" for a value outside the enumeration.
std::string ADNAMEName(ADNAME name);

/// The bonus coins of a video of one placement.
struct BackCoin {
    ADNAME key = ADNAME::NONE;
    int award = 0;

    static void Describe(engine::TypeBuilder<BackCoin>& t);
};

/// The bonus-coin table (resource "AD/CallBackCoin").
class CallBackAdAward {
public:
    static constexpr const char* kResourcePath = "AD/CallBackCoin";

    std::vector<BackCoin> coin;

    static void Describe(engine::TypeBuilder<CallBackAdAward>& t);
};

}  // namespace ZORIDE

template <>
struct engine::EnumNames<ZORIDE::ADNAME> {
    static std::span<const engine::EnumName> Get();
};
