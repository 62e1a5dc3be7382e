/*
 * Moves a target group's focus from one enemy to the next as kills arrive, and handles the
 * player's exit on a loss. Init fills the group and follows the game state; OnPersonKilled
 * advances m_cameraFocusIndex and hands the cross-fade to SmoothTarget; OnGameState either removes
 * the player or goes through ZoomCamera first. The tweens run over later frames, so they hold
 * cameras and scene objects by handle and check them at each step.
 */
#include "levels/cameras/states/RunPoseCameraState.h"

#include <memory>

#include "engine/cameras/TargetGroup.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/person/PersonBase.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameSignals.h"
#include "levels/fight/FightLevelInfo.h"

namespace Mono::CameraStates {

using GameState = CustomLevels::AbstractCustomLevelInfo::GameState;

void RunPoseCameraState::Describe(engine::TypeBuilder<RunPoseCameraState>& t) {
    t.Name("Mono.CameraStates.RunPoseCameraState").Base<BaseCameraState>();
    t.Field("m_targetGroup", &RunPoseCameraState::m_targetGroup);
    t.Field("m_weaponCollisionCamera", &RunPoseCameraState::m_weaponCollisionCamera);
    t.Field("m_playerWeight", &RunPoseCameraState::m_playerWeight);
    t.Field("m_playerRadius", &RunPoseCameraState::m_playerRadius);
    t.Field("m_enemyWeight", &RunPoseCameraState::m_enemyWeight);
    t.Field("m_enemyRadius", &RunPoseCameraState::m_enemyRadius);
    t.Inject(&RunPoseCameraState::m_signalBus);
    t.Init(&RunPoseCameraState::Subscribe);
}

void RunPoseCameraState::Subscribe() {
    Listen<Levels::Signals::PersonKilledPayload>(m_signalBus, Levels::Signals::kPersonKilled, m_personKilled,
                                                 [this](Mono::Person::PersonBase* const& killed) { OnPersonKilled(killed); });
    Listen<int>(m_signalBus, Levels::Signals::kOnReview, m_review, [this](const int&) { OnReview(); });
}

void RunPoseCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    // Released before the null check, so a null level also ends the subscription to the previous
    // one.
    m_gameState.Dispose();
    if (!level) return;
    AddMember(m_targetGroup.Get(), LevelPlayerObject(), m_playerWeight, m_playerRadius);
    // The index is 0 until a kill has been counted, which selects the first transform; if the
    // lookup gives null, no enemy joins.
    if (engine::Transform* focus = level->FollowSecondCameraTransform(static_cast<std::size_t>(m_cameraFocusIndex)))
        AddMember(m_targetGroup.Get(), &focus->Object(), m_enemyWeight, m_enemyRadius);
    m_gameState = level->IsGameState().Subscribe(this, [this](const GameState& state) { OnGameState(static_cast<int>(state)); });
}

void RunPoseCameraState::OnGameState(int state) {
    // Other states leave the group alone, and so does a loss in a level that is not a fight level.
    if (state != static_cast<int>(GameState::loss)) return;
    auto* fight = dynamic_cast<CustomLevels::FightLevelInfo*>(m_abstractCustomLevelInfo.Get());
    if (!fight) return;
    const Mono::Person::Player::Player* player = fight->Player();
    // The zoom needs all three: no player platform, a player, and that player dead. In any other
    // lost fight the player is removed at once.
    if (!fight->PlayerPlatform() && player && !player->IsAlive())
        ZoomCamera();
    else
        RemoveMember(m_targetGroup.Get(), LevelPlayerObject());
}

void RunPoseCameraState::ZoomCamera() {
    engine::SceneObject* player = LevelPlayerObject();
    engine::VirtualCamera* camera = m_weaponCollisionCamera.Get();
    if (!camera) {
        // Without the camera there is nothing to watch: the player leaves the group at once.
        RemoveMember(m_targetGroup.Get(), player);
        return;
    }
    camera->SetFollow(player);
    camera->SetLookAt(player);
    engine::Handle<engine::VirtualCamera> zoomed(camera);
    engine::Handle<engine::SceneObject> leaving(player);
    // If the camera goes away during the tween, the getter answers with the field of view at the
    // start and the setter writes nothing. The player's removal hangs on completion alone, not on
    // the camera.
    engine::Tweens(Rt())
        .To([zoomed, start = camera->Lens().fieldOfView] {
                const engine::VirtualCamera* c = zoomed.Get();
                return c ? c->Lens().fieldOfView : start;
            },
            [zoomed](const float& fov) {
                if (engine::VirtualCamera* c = zoomed.Get()) c->Lens().fieldOfView = fov;
            },
            kZoomFieldOfView, kZoomDuration)
        .SetTarget(this)
        .OnComplete([this, leaving] { RemoveMember(m_targetGroup.Get(), leaving.Get()); });
}

void RunPoseCameraState::OnPersonKilled(Mono::Person::PersonBase* killed) {
    CustomLevels::AbstractCustomLevelInfo* level = m_abstractCustomLevelInfo.Get();
    // After a loss, kills no longer move the focus, and without a level they are not counted.
    if (!level || level->IsGameState().Value() == GameState::loss) return;
    // Counted before the membership check, so a kill outside the group moves the index too. Say
    // transforms 0, 1 and 2 belong to three fighters and 0 is in focus: killing fighter 1 gives
    // index 1 and changes no member, then killing fighter 0 gives index 2, and transform 2 fades
    // in past the dead fighter.
    ++m_cameraFocusIndex;
    if (!killed || !IsMember(m_targetGroup.Get(), &killed->Object())) return;
    engine::Handle<engine::SceneObject> gone(&killed->Object());
    // The entry stays in the group until the fade completes; removing it at once would make the
    // framing jump.
    SmoothTarget(&killed->Object(), m_enemyRadius, 0.0f, m_enemyWeight, 0.0f, kSmoothDuration,
                 [this, gone] { RemoveMember(m_targetGroup.Get(), gone.Get()); });
    if (static_cast<std::size_t>(m_cameraFocusIndex) < level->FollowSecondCameraTransformsCount()) {
        engine::Transform* next = level->FollowSecondCameraTransform(static_cast<std::size_t>(m_cameraFocusIndex));
        if (!next) return;
        // Must come before SmoothTarget, which returns at once for an object that is not a member.
        AddMember(m_targetGroup.Get(), &next->Object(), m_enemyWeight, 0.0f);
        // Both fades are linear and equally long, so they mirror each other: with the defaults,
        // halfway through each entry has radius 2.5 and weight 0.1, and the two weights keep
        // adding up to 0.2.
        SmoothTarget(&next->Object(), 0.0f, m_enemyRadius, 0.0f, m_enemyWeight, kSmoothDuration, nullptr);
    }
}

void RunPoseCameraState::OnReview() { AddMember(m_targetGroup.Get(), LevelPlayerObject(), m_playerWeight, m_playerRadius); }

void RunPoseCameraState::SmoothTarget(engine::SceneObject* member, float fromRadius, float toRadius, float fromWeight,
                                      float toWeight, float duration, std::function<void()> onComplete) {
    if (!IsMember(m_targetGroup.Get(), member)) return;
    engine::Handle<engine::SceneObject> target(member);
    // Getter and setter are separate lambdas, so the progress from 0 to 1 lives in a shared float
    // that both can reach and that lasts as long as they do.
    auto factor = std::make_shared<float>(0.0f);
    engine::Tweens(Rt())
        .To([factor] { return *factor; },
            [this, factor, target, fromRadius, toRadius, fromWeight, toWeight](const float& f) {
                *factor = f;
                engine::TargetGroup* group = m_targetGroup.Get();
                engine::SceneObject* object = target.Get();
                if (!group || !object) return;
                // Looked up at every step because a removal, such as the one ending another fade,
                // can shift the indices.
                const int index = group->FindMember(object->GetTransform());
                if (index < 0) return;
                engine::TargetGroup::Target& entry = group->Targets()[static_cast<std::size_t>(index)];
                entry.radius = engine::math::Lerp(fromRadius, toRadius, f);
                entry.weight = engine::math::Lerp(fromWeight, toWeight, f);
            },
            1.0f, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([onComplete = std::move(onComplete)] {
            // The fade-in passes nullptr, and calling an empty std::function would throw.
            if (onComplete) onComplete();
        });
}

void RunPoseCameraState::OnDestroy() {
    // The signal and game-state callbacks capture a raw this, so they end before the base
    // teardown.
    m_personKilled = {};
    m_review = {};
    m_gameState.Dispose();
    BaseCameraState::OnDestroy();
}

}  // namespace Mono::CameraStates
