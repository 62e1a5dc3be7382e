#pragma once
// The game's own data model beside the profile, saved under
// "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel". Besides the saved GameData record it carries
// values of the current run that are never written (they start at their initial values with each process).
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/storage/TimeSpan.h"
#include "modules/model/common/DataModel.h"
#include "modules/model/common/IAutoBindDataModel.h"
#include "modules/model/gamedata/GameData.h"

// The running level objects (the levels subsystem builds them).
namespace Mono::CustomLevels {
class AbstractCustomLevelInfo;
}
namespace ProjectAssets::Scripts::Mono::CustomLevels {
class ChoosePersonLevelInfo;
}

namespace Modules::Core::Modules::Scripts::Model::GameData {

class GameDataModel final : public Common::DataModel<GameData>, public Common::IAutoBindDataModel {
public:
    using AbstractCustomLevelInfoType = ::Mono::CustomLevels::AbstractCustomLevelInfo;
    using ChoosePersonLevelInfoType = ::ProjectAssets::Scripts::Mono::CustomLevels::ChoosePersonLevelInfo;

    GameDataModel() = default;

    /// The running fight-family level object; null when none is registered or it was destroyed.
    AbstractCustomLevelInfoType* AbstractCustomLevelInfo() const { return m_abstractCustomLevelInfo.Get(); }
    template <class L>
    void SetAbstractCustomLevelInfo(L* level) {
        m_abstractCustomLevelInfo = engine::Handle<AbstractCustomLevelInfoType>(level);
        m_abstractCustomLevelInfoObject = engine::Handle<engine::Component>(level);
    }
    void SetAbstractCustomLevelInfo(std::nullptr_t) {
        m_abstractCustomLevelInfo.Reset();
        m_abstractCustomLevelInfoObject.Reset();
    }
    /// Registers a running level known here only as a component (a level whose class this library cannot
    /// see); AbstractCustomLevelInfo() reads null for it.
    void SetAbstractCustomLevelInfoComponent(engine::Component* level) {
        m_abstractCustomLevelInfo.Reset();
        m_abstractCustomLevelInfoObject = engine::Handle<engine::Component>(level);
    }
    /// The same level as a component, for code that tells the level's kind by its registered class without
    /// knowing the level classes; null as above.
    engine::Component* AbstractCustomLevelInfoComponent() const { return m_abstractCustomLevelInfoObject.Get(); }

    /// The running choose-person level; null when none is registered or it was destroyed.
    ChoosePersonLevelInfoType* ChoosePersonLevelInfo() const { return m_choosePersonLevelInfo.Get(); }
    template <class L>
    void SetChoosePersonLevelInfo(L* level) {
        m_choosePersonLevelInfo = engine::Handle<ChoosePersonLevelInfoType>(level);
        m_choosePersonLevelInfoObject = engine::Handle<engine::Component>(level);
    }
    void SetChoosePersonLevelInfo(std::nullptr_t) {
        m_choosePersonLevelInfo.Reset();
        m_choosePersonLevelInfoObject.Reset();
    }
    /// The same level as a component; null as above.
    engine::Component* ChoosePersonLevelInfoComponent() const { return m_choosePersonLevelInfoObject.Get(); }

    std::set<std::string> IgnoreNames;           ///< nicknames given to enemies this run
    int EarnedCoins = 0;                         ///< coins earned by the level just finished
    std::vector<int> SelectedWeaponSlotIndexes;  ///< weapon slots chosen for the level
    bool IsFirstSublevelRun = true;
    bool IsFinalFailed = true;
    framework::TimeSpan WaitingTime;  ///< free-spin wait left now (the wheel's countdowns)
    int CollectedCoins = 0;           ///< coins picked up in the level
    int EnemyLastSkinIndex = -1;      ///< skin index given to the last enemy
    int CollectedStars = 0;           ///< stars collected in the level

    static void Describe(engine::TypeBuilder<GameDataModel>& t) {
        t.Name("Modules.Core.Modules.Scripts.Model.GameData.GameDataModel")
            .Base<Common::DataModel<>>()
            .Interface<Common::IAutoBindDataModel>();
    }

private:
    engine::Handle<AbstractCustomLevelInfoType> m_abstractCustomLevelInfo;
    engine::Handle<ChoosePersonLevelInfoType> m_choosePersonLevelInfo;
    engine::Handle<engine::Component> m_abstractCustomLevelInfoObject;
    engine::Handle<engine::Component> m_choosePersonLevelInfoObject;
};

}  // namespace Modules::Core::Modules::Scripts::Model::GameData
