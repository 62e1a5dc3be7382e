/*
 * Draws the player's progress through the event as a row of steps and animates what has changed
 * since the last visit. MapController compares the saved previous step index with the current
 * level, tells each step which animation to play, then stores the current level as the new
 * previous one. A step picks its look by comparing its own index with the current level, and runs
 * either a one-off scale pop or the endless breathing of the current step. Both tweens drive the
 * same transform scale, so they must not run together.
 */
#include "screens/event/MapController.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataModel.h"
#include "meta/shop/items/ShopItemConfigs.h"

namespace Korvo::Modules::GameEvent::UI::Map {

namespace {
// A full breath, there and back, takes twice this: 1.3 seconds.
constexpr float kBreathDuration = 0.65f;  // seconds of one way of the current step's breathing
// Height moves against width and depth, so the step squashes and stretches instead of simply
// growing. These two poses are the ends of the movement.
const engine::Vec3 kBreathFrom{1.05f, 0.95f, 1.05f};
const engine::Vec3 kBreathTo{0.95f, 1.05f, 0.95f};

int CurrentLevelIndex(const Data::GameEventDataModel* model) {
    const auto* data = model ? model->Data() : nullptr;
    // Without an event record the first level counts as current, so step 0 gets the current look
    // and the later ones are locked.
    return data ? data->CurrentLevelIndex().Value() : 0;
}
}  // namespace

// ---- MapStepController ----

void MapStepController::Describe(engine::TypeBuilder<MapStepController>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Map.MapStepController").Base<engine::Component>();
    t.Field("m_stepRenderer", &MapStepController::m_stepRenderer);
    t.Field("m_weaponSetIconTransform", &MapStepController::m_weaponSetIconTransform);
    t.Field("m_personSkinIconTransform", &MapStepController::m_personSkinIconTransform);
    t.Field("m_balloonAnchor", &MapStepController::m_balloonAnchor);
    t.Field("m_lockMaterial", &MapStepController::m_lockMaterial);
    t.Field("m_currentMaterial", &MapStepController::m_currentMaterial);
    t.Field("m_prevMaterial", &MapStepController::m_prevMaterial);
    t.Field("m_animPrevStepScaleAnimationCurve", &MapStepController::m_animPrevStepScaleAnimationCurve);
    t.Field("m_animPrevStepScaleDelay", &MapStepController::m_animPrevStepScaleDelay);
    t.Field("m_animPrevStepScaleDuration", &MapStepController::m_animPrevStepScaleDuration);
    t.Field("m_animPrevStepScaleValue", &MapStepController::m_animPrevStepScaleValue);
    t.Field("m_animCurrentStepScaleAnimationCurve", &MapStepController::m_animCurrentStepScaleAnimationCurve);
    t.Field("m_animCurrentStepScaleDelay", &MapStepController::m_animCurrentStepScaleDelay);
    t.Field("m_animCurrentStepScaleDuration", &MapStepController::m_animCurrentStepScaleDuration);
    t.Field("m_animCurrentStepScaleValue", &MapStepController::m_animCurrentStepScaleValue);
    t.InjectOptional(&MapStepController::GameEventDataModel);
    t.InjectOptional(&MapStepController::GameEventConfig);
}

// With level 2 current, step 3 is locked, step 2 is current and steps 0 and 1 are prev.
MapStepController::EMapStepState MapStepController::StateOf(int stepLevelIndex, int currentLevelIndex) {
    if (stepLevelIndex > currentLevelIndex) return EMapStepState::locked;
    return stepLevelIndex == currentLevelIndex ? EMapStepState::current : EMapStepState::prev;
}

engine::Vec3 MapStepController::BalloonAnchorPosition() const {
    const engine::SceneObject* anchor = m_balloonAnchor.Get();
    return anchor ? anchor->GetTransform().Position() : engine::Vec3(0.0f);
}

void MapStepController::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    // An unset material leaves the renderer with the one it has.
    if (engine::Renderer* renderer = m_stepRenderer.Get(); renderer && material) renderer->SetSharedMaterial(material);
}

// Setup and OnDestroy both need this: the breathing loops without end and the pop's completion
// calls back into this component, so neither may outlive the look it was started for.
void MapStepController::KillTweens() {
    m_animation.Kill();
    m_animation = {};
    m_breathing.Kill();
    m_breathing = {};
}

void MapStepController::OnDestroy() { KillTweens(); }

void MapStepController::CurrentLook() {
    SetMaterial(m_currentMaterial);
    engine::Transform& t = GetTransform();
    // The scale is put at one end of the breath first, because the tween starts from the present
    // scale and a yoyo returns to where it started. After a pop this replaces the popped size.
    t.SetLocalScale(kBreathFrom);
    m_breathing = engine::Tweens(Rt())
                      .ScaleTo(t, kBreathTo, kBreathDuration)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetEase(engine::Ease::InOutSine)
                      .SetTarget(this);
}

void MapStepController::Setup(int stepLevelIndex, bool playCompleteAnimation, bool playCurrentAnination) {
    // Old tweens stop before the new look is chosen; otherwise a breathing step that has become
    // prev would go on changing its scale, or a pending pop would later set an outdated material.
    KillTweens();
    m_state = StateOf(stepLevelIndex, CurrentLevelIndex(GameEventDataModel));
    engine::Transform& t = GetTransform();
    auto& tweens = engine::Tweens(Rt());
    switch (m_state) {
        case EMapStepState::locked:
            SetMaterial(m_lockMaterial);
            break;
        case EMapStepState::current:
            if (!playCurrentAnination) {
                CurrentLook();
                break;
            }
            // A newly reached step still looks locked through the delay and the pop, and only then
            // turns current and begins to breathe. With the default values that is 1.0 + 0.2 = 1.2
            // seconds after Setup.
            SetMaterial(m_lockMaterial);
            t.SetLocalScale(engine::Vec3(1.0f));
            m_animation = tweens.ScaleTo(t, m_animCurrentStepScaleValue, m_animCurrentStepScaleDuration)
                              .SetDelay(m_animCurrentStepScaleDelay)
                              .SetEase(m_animCurrentStepScaleAnimationCurve)
                              .OnComplete([this] { CurrentLook(); })
                              .SetTarget(this);
            break;
        case EMapStepState::prev:
            if (!playCompleteAnimation) {
                SetMaterial(m_prevMaterial);
                break;
            }
            // A step just finished keeps the current material until its pop ends, then changes to
            // the finished one.
            SetMaterial(m_currentMaterial);
            t.SetLocalScale(engine::Vec3(1.0f));
            m_animation = tweens.ScaleTo(t, m_animPrevStepScaleValue, m_animPrevStepScaleDuration)
                              .SetDelay(m_animPrevStepScaleDelay)
                              .SetEase(m_animPrevStepScaleAnimationCurve)
                              .OnComplete([this] {
                                  SetMaterial(m_prevMaterial);
                                  // The pop ends at its enlarged value, 1.075 by default, so the
                                  // scale is put back to 1 by hand.
                                  GetTransform().SetLocalScale(engine::Vec3(1.0f));
                              })
                              .SetTarget(this);
            break;
    }
    // The reward icon depends on the level alone, so it is set for locked, current and finished
    // steps alike.
    ShowRewardIcon(stepLevelIndex);
}

void MapStepController::ShowRewardIcon(int stepLevelIndex) {
    engine::SceneObject* weapon = m_weaponSetIconTransform.Get();
    engine::SceneObject* skin = m_personSkinIconTransform.Get();
    // Both icons are needed: if either is missing, the other is left as it was.
    if (!weapon || !skin) return;
    // Both go off first, so a level with no reward, or with one of another type, shows no icon,
    // and a repeated Setup leaves no earlier icon on.
    weapon->SetActive(false);
    skin->SetActive(false);
    const auto* reward = GameEventConfig ? GameEventConfig->GetLevelReward(stepLevelIndex) : nullptr;
    if (dynamic_cast<const WeaponSetShopItemConfig*>(reward)) weapon->SetActive(true);
    else if (dynamic_cast<const PersonSkinShopItemConfig*>(reward)) skin->SetActive(true);
}

// ---- MapController ----

void MapController::Describe(engine::TypeBuilder<MapController>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Map.MapController").Base<engine::Component>();
    t.Field("m_mapCamera", &MapController::m_mapCamera);
    t.Field("m_mapStepControllers", &MapController::m_mapStepControllers);
    t.InjectOptional(&MapController::GameEventConfig);
    t.InjectOptional(&MapController::GameEventDataModel);
}

// Not a plain redraw: it uses up the recorded progress, so a second call with the same level shows
// the steps without their pops. With no event record it returns before touching any step.
void MapController::SetupSteps() {
    auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    if (!data) return;
    const int current = data->CurrentLevelIndex().Value();
    const int previous = data->PrevStepIndex;
    const auto* levels = GameEventConfig ? GameEventConfig->LevelsConfig() : nullptr;
    const int levelCount = levels ? static_cast<int>(levels->Levels.size()) : 0;
    // Only steps that have both a controller and a level are set up; controllers beyond the level
    // list keep the look they have.
    const int count = std::min(static_cast<int>(m_mapStepControllers.size()), levelCount);
    for (int i = 0; i < count; ++i) {
        MapStepController* step = m_mapStepControllers[static_cast<std::size_t>(i)].Get();
        if (!step) continue;
        // Going from 0 to 3, step 0 plays the completion pop and step 3 the current pop, while
        // steps 1 and 2 get the finished look at once. If the previous index equals or exceeds the
        // current one, nothing is animated.
        if (previous < current) step->Setup(i, i == previous, i == current);
        else step->Setup(i, false, false);
    }
    // Written after the loop, which still needs the old value, and saved so that the pops do not
    // play again after a restart of the game.
    data->PrevStepIndex = current;
    GameEventDataModel->Save();
}

}  // namespace Korvo::Modules::GameEvent::UI::Map
