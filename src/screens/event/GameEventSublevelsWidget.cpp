/*
 * Feeds the inherited sub-level row with the event's own numbers by overriding its three index and
 * count getters. While the row is shown it also listens for entry into the sub-level start state
 * and runs SetupWidget each time. ShowWidget subscribes and HideWidget unsubscribes, with a zero
 * token standing for no subscription.
 */
#include "screens/event/GameEventSublevelsWidget.h"

#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataModel.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "event/states/GameEventStates.h"

namespace Korvo::Modules::GameEvent::UI::Widgets {

void GameEventSublevelsWidget::Describe(engine::TypeBuilder<GameEventSublevelsWidget>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.GameEventSublevelsWidget").Base<Korvo::Modules::LevelsZone::UI::SublevelsWidget>();
    t.InjectOptional(&GameEventSublevelsWidget::m_gameEventStateManagerProxy);
    t.InjectOptional(&GameEventSublevelsWidget::m_gameEventConfig);
    t.InjectOptional(&GameEventSublevelsWidget::m_gameEventDataModel);
}

int GameEventSublevelsWidget::LevelIndex() const {
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    return record ? record->CurrentLevelIndex().Value() : 0;
}

int GameEventSublevelsWidget::SubLevelIndex() const {
    const auto* record = m_gameEventDataModel ? m_gameEventDataModel->Data() : nullptr;
    return record ? record->CurrentSubLevel().Value() : 0;
}

int GameEventSublevelsWidget::SubLevelsCount() const {
    const Configs::GameEventLevelsConfig* levels = m_gameEventConfig ? m_gameEventConfig->LevelsConfig() : nullptr;
    // The entry is looked up with LevelIndex(), which is 0 when there is no event record, so the
    // count then comes from the entry for level 0. A missing config, list or entry gives 0.
    const auto* entry = levels ? levels->GetLevelConfig(LevelIndex()) : nullptr;
    return entry ? static_cast<int>(entry->SubLevels.size()) : 0;
}

void GameEventSublevelsWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    SublevelsWidget::ShowWidget(std::move(data), immediate);
    // The token test keeps repeated shows down to one subscription; without it each state entry
    // would set the row up several times, and the earlier tokens would be lost.
    if (m_gameEventStateManagerProxy && m_eventSubLevelStartToken == 0)
        m_eventSubLevelStartToken =
            m_gameEventStateManagerProxy->StateEnterSubscribers().Subscribe<States::GameEventSubLevelStartState>(
                [this](States::GameEventBaseGameState&) { SetupWidget(); }, this);
}

void GameEventSublevelsWidget::HideWidget(bool immediate) {
    SublevelsWidget::HideWidget(immediate);
    if (m_gameEventStateManagerProxy && m_eventSubLevelStartToken != 0)
        m_gameEventStateManagerProxy->StateEnterSubscribers().Unsubscribe<States::GameEventSubLevelStartState>(
            m_eventSubLevelStartToken);
    // Reset even when there was nothing to unsubscribe, so that the next ShowWidget can subscribe
    // again.
    m_eventSubLevelStartToken = 0;
}

void GameEventSublevelsWidget::OnDestroy() {
    // The hub may have gone with its container when the whole world goes: the subscription is bound to this
    // widget and skipped once it has died.
    m_eventSubLevelStartToken = 0;
    SublevelsWidget::OnDestroy();
}

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
