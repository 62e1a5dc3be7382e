#pragma once
// The stars bag: a small bag with a star counter that pops in while stars fly into it (the wardrobe finale,
// the stars-bag gift, the random shop-item reel). Each star that lands raises the counter, shakes the bag and
// records the stars of this show in the run's GameDataModel.
#include <functional>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "gameconfig/GameSignals.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace UI::Panels {

class StarsBagPanel;

class StarsBagPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    /// Raised with the panel when its pop-in ends; a no-op unless the caller sets one.
    std::function<void(StarsBagPanel*)> EventShowFinished = [](StarsBagPanel*) {};

    static void Describe(engine::TypeBuilder<StarsBagPanelData>& t);
};

class StarsBagPanel final : public Korvo::Core::UI::UiPanel<StarsBagPanelData> {
public:
    using StarsBagPanelData = Panels::StarsBagPanelData;

    /// Base show; the counter "0"; listens to the landing stars; the bag pops in from scale zero to one over
    /// m_showDuration (ease OutBounce), then EventShowFinished.
    void ShowPanel(bool showInstant = false) override;
    /// Stops listening, kills the pop-in and the shake, then the base hide.
    void HidePanel(bool hideInstant = false) override;

    /// The receiver of a landing star: unless counting is off, one more star on the counter and in
    /// GameDataModel.CollectedStars, the bag at full size and shaken afresh.
    void OnStarMoveEnd(Levels::Signals::ItemStarViewPayload star);
    /// Writes `count` into the counter (the stars-bag gift drives it itself).
    void SetStarCountText(int count);
    /// Kills and forgets the pop-in and the shake.
    void TryDisableTween();

    engine::RectTransform* BagRect() const { return m_bagRect.Get(); }
    engine::RectTransform* BagDummy() const { return m_bagDummy.Get(); }
    bool IsIncrementAllowed() const { return m_isIncrementAllowed; }
    void SetIsIncrementAllowed(bool allowed) { m_isIncrementAllowed = allowed; }
    /// Stars counted in this show.
    int StarsCount() const { return m_starsCount; }

    static void Describe(engine::TypeBuilder<StarsBagPanel>& t);

private:
    engine::Handle<engine::Text> m_coinsText;
    engine::Handle<engine::RectTransform> m_bagRect;
    engine::Handle<engine::RectTransform> m_bagDummy;
    float m_showDuration = 1.0f;   ///< seconds of the pop-in
    float m_shakeForce = 1.0f;     ///< shake strength, in scale units
    float m_shakeDuration = 1.0f;  ///< seconds of one shake
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    int m_starsCount = 0;
    engine::Tween m_showTween;
    engine::Tween m_shakeTween;
    bool m_isIncrementAllowed = true;
    engine::SignalToken m_starToken;
};

}  // namespace UI::Panels
