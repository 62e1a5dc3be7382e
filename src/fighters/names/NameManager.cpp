#include "fighters/names/NameManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"

namespace Mono::Person {

const std::string_view NameManager::LIST_NAME =
#include "fighters/names/NicknameList.inc"
    ;

const std::string_view NameManager::LIST_NAME_CHINESE =
    "小爪子,粉红拳,闪闪指甲,包包女王,香蕉侠,糖果公主,小旋风,大力猫,彩虹靴,甜甜圈,"
    "星星眼,月亮剑,花花盾,跳跳兔,酷酷狐,小飞龙,金皇冠,珍珠妹,火箭拳,奶茶侠";

const std::vector<std::string>& NameManager::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = LIST_NAME.find(',', start);
            out.emplace_back(LIST_NAME.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        return out;
    }();
    return names;
}

std::string NameManager::GetRandomName(int maxLength, const std::set<std::string>* ignoreNames, engine::Random& rng) {
    const std::vector<std::string>& all = Names();
    std::vector<const std::string*> left;
    left.reserve(all.size());
    const auto cut = [maxLength](const std::string& name) {
        return maxLength >= 0 && name.size() > static_cast<std::size_t>(maxLength)
                   ? name.substr(0, static_cast<std::size_t>(maxLength))
                   : name;
    };
    // The callers keep the names as given, cut: an entry whose cut was given is taken too, or a long entry
    // could come back a second time.
    for (const std::string& name : all)
        if (!ignoreNames || (!ignoreNames->contains(name) && !ignoreNames->contains(cut(name)))) left.push_back(&name);
    // A run that has given every name starts over on the whole list rather than fail the draw.
    if (left.empty())
        for (const std::string& name : all) left.push_back(&name);
    return cut(*left[static_cast<std::size_t>(rng.Range(0, static_cast<int>(left.size())))]);
}

std::string NameManager::GetPlayerName(std::string_view currentUserNickname) {
    const bool blank = std::all_of(currentUserNickname.begin(), currentUserNickname.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return std::string(NICKNAME_USER_DAFAULT);
    return std::string(currentUserNickname);
}

}  // namespace Mono::Person
