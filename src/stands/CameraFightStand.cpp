/*
 * Runs a small fight level whose outcome follows from the kills reported on the signal bus. Start
 * prepares the player and the enemies, hands the enemies' transforms and silhouettes to the
 * cameras, subscribes to the kill signal and starts the rig last. From then on OnPersonKilled
 * shrinks the list of active enemies and sets the win or loss, while ShowSilhouettes and
 * HideSilhouettes are called from outside. The cameras manager reaches the level by injection, and
 * CameraStandInstaller is what puts the scene's own one in the container.
 */
#include "stands/CameraFightStand.h"

#include <memory>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameSignals.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "screens/widgets/SilhouetteWidget.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "stands/StandPlayer.h"

namespace Levels::Testing {

using GameState = Mono::CustomLevels::AbstractCustomLevelInfo::GameState;

void CameraFightStand::Describe(engine::TypeBuilder<CameraFightStand>& t) {
    t.Name("Levels.Testing.CameraFightStand").Base<Mono::CustomLevels::CustomLevelInfo>();
    t.Field("m_playerTemplate", &CameraFightStand::m_playerTemplate);
    t.Field("m_playerSkin", &CameraFightStand::m_playerSkin);
    t.Field("m_playerPoint", &CameraFightStand::m_playerPoint);
    t.Field("m_playerWeaponSetId", &CameraFightStand::m_playerWeaponSetId);
    t.Field("m_poseDelay", &CameraFightStand::m_poseDelay);
    t.Field("m_silhouetteWidgets", &CameraFightStand::m_silhouetteWidgets);
    t.Inject(&CameraFightStand::m_signalBus);
    t.Inject(&CameraFightStand::m_container);
    // Optional, so Start, ShowSilhouettes and OnDestroy each test the handle before they use the
    // silhouette cameras.
    t.InjectOptional(&CameraFightStand::m_camerasManager);
}

void CameraFightStand::Start() {
    // A player the handle already holds is kept; one is made from the template only when there is
    // none.
    if (!m_player.Get())
        m_player = engine::Handle<Mono::Person::Player::Player>(
            Fighters::Testing::MakeStandPlayer(m_playerTemplate, m_container, "CameraFightStand"));
    if (Mono::Person::Player::Player* player = m_player.Get()) {
        Fighters::Testing::PlaceStandPlayer(*player, m_playerSkin.Get(), m_playerPoint.Get());
        // Added before Init, so that an event raised during Init still leads to the weapon choice.
        player->EventPlayerInited.AddListener([this](Mono::Person::Player::Player*) { OnPlayerInited(); }, this);
        player->Init(nullptr);
    }

    // As a fight level's set-up does: the enemies in their stored poses, their transforms framed besides the
    // player, their silhouettes set up, and the rig started.
    std::vector<engine::Transform*> seconds;
    // Each enemy is initialised before its pose is asked for. No callback is passed, as nothing
    // here waits for the pose to be reached.
    for (Mono::Person::Enemy::Enemy* enemy : Enemies()) {
        enemy->Init(nullptr);
        enemy->SetPose(m_poseDelay, nullptr);
        seconds.push_back(&enemy->GetTransform());
    }
    // Only enemies are in this list; with no enemies it is set to an empty one.
    SetFollowSecondCameraTransforms(seconds);
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    // Null when either the cameras manager or its silhouette part is absent; the fight then goes
    // on without silhouettes.
    if (Managers::SilhouetteCamerasManager* silhouettes = cameras ? cameras->SilhouetteCamerasManager() : nullptr) {
        const std::vector<Mono::Person::Enemy::Enemy*> enemies = Enemies();
        silhouettes->SetupEnemies(enemies);
    }
    // The token is kept in a member so that the subscription lasts beyond Start and can be let go
    // in OnDestroy.
    m_personKilled = m_signalBus->Subscribe<Levels::Signals::PersonKilledPayload>(
        this, Levels::Signals::kPersonKilled, [this](Mono::Person::PersonBase* const& killed) { OnPersonKilled(killed); });
    // The rig receives this level, so it is started only after the transforms it frames have been
    // set.
    if (Mono::CameraStates::CameraStatesManager* rig = CameraStatesManager()) rig->Init(this);
    engine::log::Info(engine::Format("CameraFightStand: the rig is set up with {0} enemies.", seconds.size()));
}

void CameraFightStand::OnPlayerInited() {
    // The weapon choice of a level comes once the model is in.
    Mono::Person::Player::Player* player = m_player.Get();
    // The model is tested because the weapons go on it; an empty set id leaves the player as it
    // is.
    if (!m_playerWeaponSetId.empty() && player && player->PersonMesh())
        Fighters::Testing::ChooseStandWeaponSet(*m_signalBus, m_playerWeaponSetId, *this);
}

void CameraFightStand::OnPersonKilled(Mono::Person::PersonBase* killed) {
    // The result is decided once: when the state has left `nothing`, later kills change neither
    // IsWin nor the state. A player killed after the last enemy therefore does not turn the win
    // into a loss.
    if (!killed || IsGameState().Value() != GameState::nothing) return;
    if (killed == m_player.Get()) {
        // IsWin is written before the state, so that whoever reacts to the state change already
        // reads the right result.
        IsWin = false;
        IsGameState().SetValue(GameState::loss);
        engine::log::Info("CameraFightStand: the player was killed; the fight is lost.");
        return;
    }
    // Handles whose enemy no longer exists go out together with the killed one, so they cannot
    // hold the win back. With three entries, one of them expired and one just killed, a single
    // enemy remains and the fight goes on.
    std::erase_if(m_activeEnemies, [killed](const auto& h) { return !h.Get() || h.Get() == killed; });
    engine::log::Info(engine::Format("CameraFightStand: '{0}' was killed; {1} enemies stand.", killed->Object().Name(),
                                     m_activeEnemies.size()));
    if (!m_activeEnemies.empty()) return;
    IsWin = true;
    IsGameState().SetValue(GameState::win);
}

void CameraFightStand::ShowSilhouettes() {
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    Managers::SilhouetteCamerasManager* silhouettes = cameras ? cameras->SilhouetteCamerasManager() : nullptr;
    if (!silhouettes) {
        engine::log::Warning("CameraFightStand: no silhouette cameras; no silhouettes shown.");
        return;
    }
    std::size_t shown = 0;
    for (Mono::Cameras::CameraSilhouetteFollower* follower : silhouettes->AllCameraSilhouetteFollower()) {
        // Widgets are dealt out in order to the active followers only. With followers on, off, on
        // and two widgets, the first follower gets widget 0 and the third gets widget 1; active
        // followers beyond the last widget get none.
        if (!follower->Object().ActiveSelf() || shown >= m_silhouetteWidgets.size()) continue;
        // The index moves on before the null test, so an empty slot uses up its follower and the
        // next follower takes the next slot.
        UI::Widgets::SilhouetteWidget* widget = m_silhouetteWidgets[shown++].Get();
        if (!widget) continue;
        auto data = std::make_shared<UI::Widgets::SilhouetteWidgetData>();
        data->Camera = follower->Camera();
        // The object is switched on before the widget is shown; HideSilhouettes undoes the two
        // steps in reverse order.
        widget->Object().SetActive(true);
        widget->ShowWidget(data);
    }
    engine::log::Info(engine::Format("CameraFightStand: {0} silhouettes shown.", shown));
}

void CameraFightStand::HideSilhouettes() {
    // Goes through all the widgets, not just those shown, so it needs no record of how many
    // ShowSilhouettes used.
    for (const auto& handle : m_silhouetteWidgets)
        if (UI::Widgets::SilhouetteWidget* widget = handle.Get()) {
            widget->HideWidget();
            widget->Object().SetActive(false);
        }
}

void CameraFightStand::OnDestroy() {
    // Lets go of the subscription first, so that the teardown below is not taken for part of the
    // fight.
    m_personKilled = {};
    Managers::CamerasManager* cameras = m_camerasManager.Get();
    if (Managers::SilhouetteCamerasManager* silhouettes = cameras ? cameras->SilhouetteCamerasManager() : nullptr)
        silhouettes->Dispose();
    // The player outlives the scene; it lets go of the scene's level the way a level's end does.
    if (Mono::Person::Player::Player* player = m_player.Get()) {
        // The listener captures `this` and the player can live on, so it is removed before the
        // player is released from the level.
        player->EventPlayerInited.RemoveListeners(this);
        player->DeInit();
    }
}

void CameraStandInstaller::Describe(engine::TypeBuilder<CameraStandInstaller>& t) {
    t.Name("Levels.Testing.CameraStandInstaller").Base<engine::InstallerComponent>();
    t.Field("m_camerasManager", &CameraStandInstaller::m_camerasManager);
}

void CameraStandInstaller::InstallBindings(engine::Container& container) {
    // When the content names no manager, the container is left as it was.
    if (Managers::CamerasManager* cameras = m_camerasManager.Get())
        container.Rebind<Managers::CamerasManager>().FromInstance(cameras);
}

}  // namespace Levels::Testing
