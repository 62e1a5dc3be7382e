#pragma once
// The sub-level row of the event's in-level panel: the levels-zone row reading the event's numbers (its level
// index, its sub-level index and the sub-levels of its level list's entry) and set up again at every entry into
// the event's sub-level start state.
#include "engine/core/TypeRegistry.h"
#include "gamecore/interfaces/CallbackList.h"
#include "screens/zones/SublevelsWidget.h"

namespace Korvo::Modules::GameEvent::States {
class GameEventStateManagerProxy;
}
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}

namespace Korvo::Modules::GameEvent::UI::Widgets {

class GameEventSublevelsWidget final : public Korvo::Modules::LevelsZone::UI::SublevelsWidget {
public:
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;
    void OnDestroy() override;

    /// The event record's level index (0 without it).
    int LevelIndex() const override;
    /// The event record's sub-level index (0 without it).
    int SubLevelIndex() const override;
    /// Sub-levels of the event level list's entry for LevelIndex(); 0 without the list.
    int SubLevelsCount() const override;

    static void Describe(engine::TypeBuilder<GameEventSublevelsWidget>& t);

private:
    States::GameEventStateManagerProxy* m_gameEventStateManagerProxy = nullptr;  // injected when bound
    const Configs::GameEventConfig* m_gameEventConfig = nullptr;                // injected when bound
    Data::GameEventDataModel* m_gameEventDataModel = nullptr;                   // injected when bound
    Korvo::GameCore::Gameplay::CallbackToken m_eventSubLevelStartToken = 0;
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
