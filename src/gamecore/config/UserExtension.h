#pragma once
// The sub-level the game must show now, from the player's level and sub-level indexes.
#include <string>

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}

namespace Korvo::GameCore::Extensions {

class UserExtension {
public:
    using User = ::Modules::Core::Modules::Scripts::Model::User::User;

    /// Sub-level `CurrentSubLevel` of the level entry of `CurrentLevelIndex`. An index outside the entry logs
    /// "Can't start levelIndex(..) with subLevelIndex(..), because total sublevels .." and gives the entry's
    /// first sub-level; an entry without sub-levels gives the first sub-level of the list (with a warning).
    /// Empty, with an error in the log, when there is no level list or no sub-level at all.
    static std::string GetTargetLevelId(const User& user, const Model::GameCoreConfig& gameCoreConfig);
    /// The first sub-level of the first level entry: where the game falls back when content is missing.
    /// Empty when there is none.
    static std::string GetFirstLevelId(const Model::GameCoreConfig& gameCoreConfig);
};

}  // namespace Korvo::GameCore::Extensions
