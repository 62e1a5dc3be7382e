/*
 * Name table and reflection for the ad placements and their bonus-coin records. ADNAMEName
 * searches the same table that EnumNames hands to the type system, so code and serialized data
 * share one spelling.
 */
#include "publisher/ads/ADNAME.h"

std::span<const engine::EnumName> engine::EnumNames<ZORIDE::ADNAME>::Get() {
    static constexpr EnumName kNames[] = {
        {0, "banner"},        {1, "load_msg"},         {2, "exit_game"},      {3, "game_win"},     {4, "extra_win"},
        {5, "level_win"},     {6, "game_fail"},        {7, "extra_fail"},     {8, "activity_fail"}, {9, "upgrade_dj_mfzs"},
        {10, "skin"},         {11, "double_mfzs"},     {12, "shop_mfzs"},     {13, "skin_mfzs"},   {14, "level_fail_mfzs"},
        {15, "level_up_mfzs"}, {16, "dj_mfzs"},        {17, "box_mfzs"},      {18, "gift_mfzs"},   {19, "coin_mfzs"},
        {20, "NONE"},
    };
    // The table is static, so the returned span stays valid after the call.
    return kNames;
}

namespace ZORIDE {

std::string ADNAMEName(ADNAME name) {
    for (const engine::EnumName& n : engine::EnumNames<ADNAME>::Get())
        if (n.value == static_cast<std::int64_t>(name)) return std::string(n.name);
    // A value missing from the table also ends here: static_cast<ADNAME>(42) gives "NONE", so new
    // enumerators need a row above.
    return "NONE";
}

void BackCoin::Describe(engine::TypeBuilder<BackCoin>& t) {
    t.Name("ZORIDE.BackCoin");
    t.Field("key", &BackCoin::key);
    t.Field("award", &BackCoin::award);
}

void CallBackAdAward::Describe(engine::TypeBuilder<CallBackAdAward>& t) {
    t.Name("ZORIDE.CallBackAdAward");
    t.Field("coin", &CallBackAdAward::coin);
}

}  // namespace ZORIDE
