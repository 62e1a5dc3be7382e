#pragma once
// The nicknames the enemies carry: drawn at random from a built-in list, each name at most once a run (the
// caller keeps the names it has given).
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace Mono::Person {

class NameManager final {
public:
    NameManager() = delete;

    /// The longest nickname an enemy shows (characters).
    static constexpr int NICKNAME_LENGTH_MAX = 12;
    /// The player's nickname when none is set.
    static constexpr std::string_view NICKNAME_USER_DAFAULT = "you";
    /// 1,183 nicknames separated by commas; entries are used exactly as split (no trimming).
    static const std::string_view LIST_NAME;
    /// A second list of nicknames in Chinese; nothing reads it.
    static const std::string_view LIST_NAME_CHINESE;

    /// LIST_NAME split at every comma, in list order.
    static const std::vector<std::string>& Names();
    /// A uniformly drawn entry of the list that is not in `ignoreNames`, neither whole nor cut (every copy of a
    /// listed name is left out), cut to its first `maxLength` characters when longer. When every entry is excluded the draw is over
    /// the whole list, so a name always comes back. One draw of `rng`.
    static std::string GetRandomName(int maxLength, const std::set<std::string>* ignoreNames, engine::Random& rng);
    /// The nickname, or NICKNAME_USER_DAFAULT when it is empty or only white space.
    static std::string GetPlayerName(std::string_view currentUserNickname);
};

}  // namespace Mono::Person
