#pragma once
// What the fighters' rules ask of the running level when it is a fight level: the fight level class of the
// levels implements it, so the fighters tell a fight level from the others without knowing the level classes.
#include "engine/core/TypeRegistry.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Fighters {

class IFightLevel {
public:
    virtual ~IFightLevel() = default;
    /// True once the runners have met (the level's fight state).
    virtual bool IsFightState() const = 0;

    static void Describe(engine::TypeBuilder<IFightLevel>& t) { t.Name("Fighters.IFightLevel"); }
};

/// The running level of `gameData` when it is a fight level; null without a data model, without a running
/// level, or when the running level is of another kind.
IFightLevel* CurrentFightLevel(const Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* gameData);

}  // namespace Fighters
