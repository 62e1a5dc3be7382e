#pragma once
// The wardrobe finale on the last sub-level of a wardrobe level: the player walks to the wardrobe, turns, swaps
// its fighting model for the final one, is dressed by the wardrobe widget's roulettes, strikes a pose, the screen
// flashes, a photo is taken for the result screen, and EventFinalFinished is raised.
//
//   Show -> walk along m_playerMovePoints (1.5 s) -> OnPlayerWardrobeReached: turn, model replacement ->
//   interstitial "before_wardrobe" (or not) -> wardrobe widget -> "OnWardrobeFinished" -> posing ->
//   1 s -> flash, photo -> EventFinalFinished
//
// Every delayed step is owned by this component, so none runs after the level (and the finale) is gone.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"

class WardrobeWidget;

namespace Configs {
class GameConfig;
}
namespace Korvo::Core::UI {
class UIManager;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Mono::Person::Player {
class Player;
}
namespace PhotoBaker {
class PhotoBakerController;
}
namespace Publisher {
class StaticInstances;
}

namespace Mono::CustomLevels {

class IWardrobeGamePanel;

class FinalWardrobeController final : public engine::Component {
public:
    /// Seconds of the walk to the wardrobe.
    static constexpr float kMoveDuration = 1.5f;
    static constexpr const char* kBeforeWardrobePlacement = "before_wardrobe";

    /// Raised when the finale is over.
    engine::ListenerList<> EventFinalFinished;

    void Init() {}
    void Dispose() {}
    /// Starts the finale for `player` (`withAnimation` is not used).
    void Show(Mono::Person::Player::Player* player, bool withAnimation);
    /// Hides the wardrobe object.
    void Hide();
    void OnPlayerWardrobeReached();
    /// Asks for the interstitial of `placement`; `eventFinish` runs when it closes or fails, or at once when
    /// nothing is shown.
    void ShowInterstitial(const std::string& placement, std::function<void()> eventFinish);
    /// The wardrobe widget's continue button.
    void OnWardrobeFinished(WardrobeWidget* wardrobeWidget);

    PhotoBaker::PhotoBakerController* PhotoBakerController() const { return m_photoBakerController.Get(); }
    Mono::Person::Player::Player* ShownPlayer() const { return m_player.Get(); }

    static void Describe(engine::TypeBuilder<FinalWardrobeController>& t);

    engine::Vec3 m_posOffset{3.0f, 0.0f, 0.0f};  ///< where the wardrobe stands relative to the player
    std::vector<engine::Vec3> m_playerMovePoints;  ///< the walk, in the wardrobe object's local space
    engine::AnimationCurve m_repositionAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Handle<PhotoBaker::PhotoBakerController> m_photoBakerController;

protected:
    void OnDestroy() override;

private:
    IWardrobeGamePanel* GamePanel() const;
    void OnModelReplaced();
    void StopListeningForWardrobe();
    void FinishFinal(bool withPhoto);

    engine::Handle<Mono::Person::Player::Player> m_player;
    engine::SignalToken m_wardrobeFinishedToken;
    engine::Sequence m_posingSequence;

    Configs::GameConfig* m_gameConfig = nullptr;                                                // when bound
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // when bound
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                     // when bound
    engine::SignalBus* m_signalBus = nullptr;                                                   // when bound
    engine::Handle<Publisher::StaticInstances> m_instances;                                     // when bound: ads
};

}  // namespace Mono::CustomLevels
