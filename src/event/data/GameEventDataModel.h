#pragma once
// The game event's data model, saved under "Korvo.Modules.GameEvent.Data.GameEventDataModel": one per run in
// the project container, over the saved GameEventData. Besides the record it carries values of the running app
// that are never written.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/core/TypeRegistry.h"
#include "event/data/GameEventData.h"
#include "modules/model/common/DataModel.h"

// Made by the event's levels and read by its result panel.
namespace Korvo::Modules::GameEvent::Main {
class GameEventSessionArgs;
}
namespace Mono::Person {
class PersonBase;
}

namespace Korvo::Modules::GameEvent::Data {

/// What the event's states ask of the event level on show (the level object implements it).
class IGameEventLevelInfo {
public:
    virtual ~IGameEventLevelInfo() = default;
    /// The enemy nearest the player when the player's pose began; null before that and once it is gone.
    virtual const ::Mono::Person::PersonBase* FirstEnemyPerson() const = 0;
};

class GameEventDataModel final : public ::Modules::Core::Modules::Scripts::Model::Common::DataModel<GameEventData> {
public:
    GameEventDataModel() = default;

    /// The event level index the projection hint was taken for; -1 when none.
    int PromptLevelIndex() const { return m_promptLevelIndex; }
    /// Also clears IsAdsWasWatched: a new prompt level has not had its video yet.
    void SetPromptLevelIndex(int value) {
        m_promptLevelIndex = value;
        IsAdsWasWatched = false;
    }

    /// Counts an attempt at the current event level (AttemptsLevel moves to it and the count starts at 1 when
    /// it counted another level) and saves.
    void IncAttemptsCount();

    bool WasReviewReset = false;   ///< the review offer was taken: the next sub-level start keeps the shown level
    bool IsAdsWasWatched = false;  ///< the hint's video was watched for the current prompt level
    /// The result of the last event level; null until one has ended.
    std::shared_ptr<Main::GameEventSessionArgs> GameEventSessionArgs;
    /// The event level shown now; null when none, or once its object is gone.
    IGameEventLevelInfo* GameEventLevelInfo() const { return m_levelLife.Get() ? m_level : nullptr; }
    /// `life` is the level's own component, whose end ends the entry; a null level clears it.
    void SetGameEventLevelInfo(IGameEventLevelInfo* level, engine::Component* life) {
        m_level = level && life ? level : nullptr;
        m_levelLife = engine::Handle<engine::Component>(m_level ? life : nullptr);
    }
    bool FromStartPanel = false;   ///< the event module was opened from the start panel, not the menu button

    static void Describe(engine::TypeBuilder<GameEventDataModel>& t);

private:
    int m_promptLevelIndex = -1;
    IGameEventLevelInfo* m_level = nullptr;  // valid while m_levelLife is
    engine::Handle<engine::Component> m_levelLife;
};

}  // namespace Korvo::Modules::GameEvent::Data
