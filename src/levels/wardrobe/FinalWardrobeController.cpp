/*
 * Plays the wardrobe finale as a chain of callbacks, each step starting the next: Show starts the
 * walk, arrival starts the model swap, the swap leads to the ad, the ad's end opens the widget,
 * and the widget's signal starts the pose. The player and the panel are looked up afresh at each
 * step, because either may have gone since the last one. Most missing collaborators only skip
 * their own part, so the chain goes on without an ad service, a movement component or a mesh. Both
 * endings, with and without the pose and photo, raise EventFinalFinished.
 */
#include "levels/wardrobe/FinalWardrobeController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/player/Player.h"
#include "framework/ui/UIManager.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "levels/base/AbstractCustomLevelInfo.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/wardrobe/IWardrobeGamePanel.h"
#include "levels/wardrobe/PhotoBakerController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/singletons/StaticInstance.h"

namespace Mono::CustomLevels {

namespace {
// Time between the start of the pose and the flash with the photo.
constexpr float kPosingToPhotoSeconds = 1.0f;
constexpr float kDropPoseSeconds = 0.1f;
}  // namespace

void FinalWardrobeController::Describe(engine::TypeBuilder<FinalWardrobeController>& t) {
    t.Name("FinalWardrobeController").Base<engine::Component>();
    t.Field("m_posOffset", &FinalWardrobeController::m_posOffset);
    t.Field("m_playerMovePoints", &FinalWardrobeController::m_playerMovePoints);
    t.Field("m_repositionAnimationCurve", &FinalWardrobeController::m_repositionAnimationCurve);
    t.Field("m_photoBakerController", &FinalWardrobeController::m_photoBakerController);
    t.InjectOptional(&FinalWardrobeController::m_gameConfig);
    t.InjectOptional(&FinalWardrobeController::m_gameDataModel);
    t.InjectOptional(&FinalWardrobeController::m_uiManager);
    t.InjectOptional(&FinalWardrobeController::m_signalBus);
    t.InjectOptional(&FinalWardrobeController::m_instances);
}

// Gives null when no UI manager is bound or it has no such panel, so callers test the result.
IWardrobeGamePanel* FinalWardrobeController::GamePanel() const {
    Korvo::Core::UI::UIManager* ui = m_uiManager.Get();
    return ui ? ui->TryGetPanel<IWardrobeGamePanel>() : nullptr;
}

void FinalWardrobeController::Show(Mono::Person::Player::Player* player, bool /*withAnimation*/) {
    // Stored before the null check, so a call with null also clears ShownPlayer().
    m_player = engine::Handle<Mono::Person::Player::Player>(player);
    if (!player) {
        engine::log::Error("ERROR: FinalWardrobeController: Show: player is NULL!");
        return;
    }
    const engine::Vec3 playerPosition = player->GetTransform().Position();
    // Must come before the walk points are computed, as they are local to this object. The offset
    // is added along world axes, whichever way the player faces: a player at (10, 0, 5) with
    // offset (3, 0, 0) puts the wardrobe at (13, 0, 5).
    GetTransform().SetPosition(playerPosition + m_posOffset);

    // Default-built settings stand in when no config is bound.
    static const Configs::GameConfig kNewAsset;
    const Configs::GameConfig& config = m_gameConfig ? *m_gameConfig : kNewAsset;
    player->StartMoveAnimation();
    player->ChangeIKWeight(0.0f, 0.0f, kDropPoseSeconds, config.RunIkWeightOutEase(), nullptr);
    std::vector<engine::Vec3> points;
    points.reserve(m_playerMovePoints.size());
    for (const engine::Vec3& local : m_playerMovePoints) {
        engine::Vec3 world = GetTransform().TransformPoint(local);
        // Keeps the walk level at the player's own height. With the wardrobe at (13, 0, 5),
        // unrotated and unscaled, the local point (-1, 0.5, 0) becomes (12, 0.5, 5) and then (12,
        // 0, 5).
        world.y = playerPosition.y;
        points.push_back(world);
    }
    // Without a movement component there is no walk to wait for, so arrival is handled at once and
    // the finale still goes on.
    if (auto* movement = player->Movement())
        movement->Reposition(kMoveDuration, m_repositionAnimationCurve, nullptr, [this] { OnPlayerWardrobeReached(); },
                             nullptr, engine::UpdateType::Normal, points);
    else
        OnPlayerWardrobeReached();

    if (IWardrobeGamePanel* panel = GamePanel()) panel->HideSublevelsWidget();
    if (AbstractCustomLevelInfo* level = m_gameDataModel ? m_gameDataModel->AbstractCustomLevelInfo() : nullptr)
        if (auto* cameras = level->CameraStatesManager()) cameras->SetAnimatorTrigger(CameraStates::Triggers::kWardrobe);
    Object().SetActive(true);
}

void FinalWardrobeController::Hide() { Object().SetActive(false); }

void FinalWardrobeController::OnPlayerWardrobeReached() {
    Mono::Person::Player::Player* player = m_player.Get();
    if (!player) return;
    static const Configs::GameConfig kNewAsset;
    const Configs::GameConfig& config = m_gameConfig ? *m_gameConfig : kNewAsset;
    if (auto* movement = player->Movement())
        movement->Rotate(config.FinishRotationAngle(), 1.0f, config.FinishRotationEase());
    // Frees a subscription left by an earlier arrival before its token is overwritten. The new one
    // is in place before the steps below can show the widget.
    StopListeningForWardrobe();
    if (m_signalBus)
        m_wardrobeFinishedToken = m_signalBus->Subscribe<Levels::Signals::WardrobeWidgetPayload>(
            this, Levels::Signals::kOnWardrobeFinished, [this](WardrobeWidget* const& widget) { OnWardrobeFinished(widget); });
    Fighters::PersonMesh* mesh = player->PersonMesh();
    if (!mesh) {
        engine::log::Error("ERROR: FinalWardrobeController: OnPlayerWardrobeReached: m_personMesh is NULL!");
        // Goes on as if the swap were done, so a missing mesh does not stall the finale.
        OnModelReplaced();
        return;
    }
    // The routine runs on the mesh, not on this component, so its callback holds a handle and does
    // nothing if the finale is gone by then.
    const engine::Handle<FinalWardrobeController> self(this);
    mesh->StartRoutine(mesh->ModelReplacementRoutine([self] {
        if (FinalWardrobeController* finale = self.Get()) finale->OnModelReplaced();
    }));
}

void FinalWardrobeController::OnModelReplaced() {
    const engine::Handle<FinalWardrobeController> self(this);
    // The widget waits for the ad to end; ShowInterstitial also calls back when no ad is shown, so
    // this is the single way to the widget.
    ShowInterstitial(kBeforeWardrobePlacement, [self] {
        FinalWardrobeController* finale = self.Get();
        if (!finale) return;
        if (IWardrobeGamePanel* panel = finale->GamePanel()) panel->ShowWardrobeWidget();
    });
}

void FinalWardrobeController::ShowInterstitial(const std::string& placement, std::function<void()> eventFinish) {
    Publisher::StaticInstances* instances = m_instances.Get();
    // Without the ad service the callback runs before this method returns.
    if (!instances) {
        if (eventFinish) eventFinish();
        return;
    }
    Publisher::CallBackADS& ads = Publisher::CallBackADS::Instance(*instances);
    // One close action for both ad events: whichever comes first unhooks both and goes on once.
    auto tokens = std::make_shared<std::pair<engine::ListenerToken, engine::ListenerToken>>(0, 0);
    const engine::Handle<Publisher::CallBackADS> adsHandle(&ads);
    // Held through a shared pointer so that both listeners and the direct call below share one
    // action, and emptying it disarms all of them.
    auto close = std::make_shared<std::function<void()>>();
    *close = [adsHandle, tokens, eventFinish, close] {
        if (Publisher::CallBackADS* a = adsHandle.Get()) {
            a->EventInterstitialAdClosed().RemoveListener(tokens->first);
            a->EventInterstitialAdShowFailed().RemoveListener(tokens->second);
        }
        // Copied to a local first, because clearing *close destroys this lambda together with its
        // captured eventFinish.
        std::function<void()> finish = eventFinish;
        *close = nullptr;  // breaks the cycle; the action runs once
        if (finish) finish();
    };
    // Both listeners are added before the ad is requested, so a notice raised during that request
    // is not missed.
    tokens->first = ads.EventInterstitialAdClosed().AddListener([close] { if (*close) (*close)(); }, this);
    tokens->second = ads.EventInterstitialAdShowFailed().AddListener([close] { if (*close) (*close)(); }, this);
    // A false result means no close notice is awaited. If the failure notice already ran during
    // the call, *close is empty and the callback does not run a second time.
    if (!ads.ShowInterstitial(placement) && *close) (*close)();
}

void FinalWardrobeController::OnWardrobeFinished(WardrobeWidget* /*wardrobeWidget*/) {
    // Unsubscribed first, so a repeated signal cannot start a second ending.
    StopListeningForWardrobe();
    IWardrobeGamePanel* panel = GamePanel();
    if (panel) panel->HideWardrobeWidget();
    if (Mono::Person::Player::Player* player = m_player.Get())
        if (Fighters::PersonMesh* mesh = player->PersonMesh()) mesh->PlayPosingAnimation();
    // This ending raises the event at once, without waiting for the pose.
    if (panel && panel->IsGameEventPanel()) {
        EventFinalFinished.Invoke();
        return;
    }
    // Stops a countdown still running from before, which would otherwise finish the finale a
    // second time.
    m_posingSequence.Kill();
    m_posingSequence = engine::Tweens(Rt())
                           .NewSequence()
                           .AppendInterval(kPosingToPhotoSeconds)
                           .OnComplete([this] { FinishFinal(true); })
                           .SetTarget(this);
}

// The event comes last, so its listeners run after the photo has been requested; a missing panel
// or photo controller does not hold it back.
void FinalWardrobeController::FinishFinal(bool withPhoto) {
    if (IWardrobeGamePanel* panel = GamePanel()) panel->ShowFlashWidget();
    if (withPhoto)
        if (PhotoBaker::PhotoBakerController* photo = m_photoBakerController.Get()) photo->BakePhoto();
    EventFinalFinished.Invoke();
}

void FinalWardrobeController::StopListeningForWardrobe() {
    if (m_signalBus) m_signalBus->Unsubscribe(m_wardrobeFinishedToken);
    // Reset so that a later call does not pass on a token that is already spent.
    m_wardrobeFinishedToken = {};
}

void FinalWardrobeController::OnDestroy() { StopListeningForWardrobe(); }

}  // namespace Mono::CustomLevels
