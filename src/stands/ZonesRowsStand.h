#pragma once
// The levels-zone test screen's driver: shows each placed zone row for its own level index and each sub-level
// row for its own level and sub-level, one after another on the same profile (a row keeps what it showed), so
// one picture holds the rows at several places of the game. Then it moves the last sub-level row on by one
// sub-level, which plays the finished cell's completion. The game's scenes place none.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::Modules::LevelsZone::UI {
class SublevelsWidget;
class ZonesWidget;
}  // namespace Korvo::Modules::LevelsZone::UI

namespace Korvo::Modules::LevelsZone::Testing {

class ZonesRowsStand final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ZonesRowsStand>& t);

    void Start() override;

    std::vector<engine::Handle<UI::ZonesWidget>> m_zoneRows;
    std::vector<int> m_zoneRowLevelIndexes;  ///< the profile's level index for each zone row
    std::vector<engine::Handle<UI::SublevelsWidget>> m_subLevelRows;
    std::vector<int> m_subLevelRowLevelIndexes;  ///< the profile's level index for each sub-level row
    std::vector<int> m_subLevelRowSubLevels;     ///< and its sub-level index

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
};

}  // namespace Korvo::Modules::LevelsZone::Testing
