/*
 * Casts the running level's component to the fight interface, so a null level and one of another
 * class both come out as null.
 */
#include "fighters/person/IFightLevel.h"

#include "modules/model/gamedata/GameDataModel.h"

namespace Fighters {

IFightLevel* CurrentFightLevel(const Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* gameData) {
    engine::Component* level = gameData ? gameData->AbstractCustomLevelInfoComponent() : nullptr;
    return dynamic_cast<IFightLevel*>(level);
}

}  // namespace Fighters
