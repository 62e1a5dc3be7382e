/*
 * Runs the event's map screen and the reward balloons on it. Showing the map either passes
 * straight on to the level, when the visit began at the start panel, or waits for an open curtain,
 * loads the balloon template and places a balloon over each step that has a reward. A balloon
 * trades a rewarded video for the gift panel and reports back when that panel hides; the map then
 * drops owned rewards from the pending list and closes if nothing is left. Both exits close the
 * curtain, unload the lighting scene and only then hand control on.
 */
#include "screens/event/GameEventMapPanel.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "event/states/GameEventInterfaces.h"
#include "event/ui/GameEventPanelsData.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/storage/DateTime.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "levels/lighting/LightningSceneLoader.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/AdManager.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/event/GameEventLevelGiftPanel.h"
#include "screens/event/MapController.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"

namespace Korvo::Modules::GameEvent::UI {

namespace {

using Korvo::TransactScreen::UI::Panels::TransactData;
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;

constexpr const char* kGameEventModuleName = "GameEventModule";

void SendMapEvent(Korvo::Core::Platform::Interfaces::IAnalytics* analytics, const char* name) {
    if (analytics) analytics->CustomEvent(name, nullptr);
}

void HideCoinsPanel(Korvo::Core::UI::UIManager* ui) {
    if (ui && ui->IsShow<CustomCoinsPanel>()) ui->HidePanel<CustomCoinsPanel>();
}

// Erases from the pending list the ids the user already owns as a TItem. With a, b, b pending and
// b owned, only a remains; ids of other item types are untouched, so the caller runs it once per
// type.
template <class TItem>
void DropOwned(const UserT& user, std::vector<std::string>& pending) {
    for (const auto& item : user.GetItems<TItem>()) {
        // An item without an id matches no pending reward, and the id must be tested before it is
        // dereferenced below.
        if (!item || !item->Id()) continue;
        pending.erase(std::remove(pending.begin(), pending.end(), *item->Id()), pending.end());
    }
}

}  // namespace

// ---- MapStepRewardPointer ----

namespace Widgets {

void MapStepRewardPointerData::Describe(engine::TypeBuilder<MapStepRewardPointerData>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.MapStepRewardPointerData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("LevelIndex", &MapStepRewardPointerData::LevelIndex);
}

void MapStepRewardPointer::Describe(engine::TypeBuilder<MapStepRewardPointer>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.MapStepRewardPointer").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_uiAnimator", &MapStepRewardPointer::m_uiAnimator);
    t.Field("m_adButton", &MapStepRewardPointer::m_adButton);
    t.Field("m_rewardIcons", &MapStepRewardPointer::m_rewardIcons);
    t.Field("m_balloonsRectTransforms", &MapStepRewardPointer::m_balloonsRectTransforms);
    t.Field("m_notAvailableStateRectTransform", &MapStepRewardPointer::m_notAvailableStateRectTransform);
    t.Field("m_availableStateRectTransform", &MapStepRewardPointer::m_availableStateRectTransform);
    t.Field("m_completeStateRectTransform", &MapStepRewardPointer::m_completeStateRectTransform);
    t.Field("m_currentStateRectTransform", &MapStepRewardPointer::m_currentStateRectTransform);
    t.Field("m_stepRewardPlacement", &MapStepRewardPointer::m_stepRewardPlacement);
    // The optional bindings may stay null, so each is tested where it is used.
    t.InjectOptional(&MapStepRewardPointer::User);
    t.InjectOptional(&MapStepRewardPointer::GameEventDataModel);
    t.Inject(&MapStepRewardPointer::UIManager);
    t.InjectOptionalId(&MapStepRewardPointer::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&MapStepRewardPointer::m_adManager);
}

// Switches on the object of the given look and switches the other three off. Look::None matches no
// entry, so it blanks the balloon; unassigned objects are skipped.
void MapStepRewardPointer::SetLook(Look look) {
    m_look = look;
    const std::pair<engine::RectTransform*, Look> looks[] = {
        {m_notAvailableStateRectTransform.Get(), Look::NotAvailable},
        {m_availableStateRectTransform.Get(), Look::Available},
        {m_completeStateRectTransform.Get(), Look::Complete},
        {m_currentStateRectTransform.Get(), Look::Current}};
    for (const auto& [rect, which] : looks)
        if (rect) rect->Object().SetActive(which == look);
}

// Reads the direction back from the first balloon that still exists, which is enough because
// ShowWidget flips them all together. With no balloon the answer is false.
bool MapStepRewardPointer::IsMirrored() const {
    for (const auto& handle : m_balloonsRectTransforms)
        if (const engine::RectTransform* rect = handle.Get()) return rect->GetTransform().LocalScale().x < 0.0f;
    return false;
}

// Fills the icons, places the balloon and picks its look by priority: an owned reward wins over a
// pending one, a pending one over the current level, and whatever remains is not available. An
// owned reward therefore shows as complete even while its id is still in the pending list. Only
// the pending look gets a working ad button.
void MapStepRewardPointer::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    if (engine::Animator* animator = m_uiAnimator.Get()) animator->Update(0.0f);
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // Cleared before the data is checked, so that an early return leaves no look from a previous
    // show.
    SetLook(Look::None);
    const auto& pointer = Data();
    if (!pointer || !pointer->RewardShowItemConfig) return;
    const auto& reward = *pointer->RewardShowItemConfig;
    for (const auto& icon : m_rewardIcons)
        if (engine::Image* image = icon.Get()) image->SetSprite(reward.Icon);
    // Anchored at the lower left corner of the balloons' parent, which covers the canvas.
    auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::RectTransform* area = rect ? rect->ParentRect() : nullptr;
    if (rect && area) {
        const engine::UiRect size = area->Rect();
        // The viewport position is a fraction of the parent: 0.25 on a parent 1080 wide puts the
        // balloon 270 from the left edge.
        rect->SetAnchoredPosition(engine::Vec2(pointer->ViewportPosition.x * size.width, pointer->ViewportPosition.y * size.height));
    }
    // Past the middle the balloons are mirrored horizontally; a step at exactly 0.5 keeps them as
    // authored.
    if (pointer->ViewportPosition.x > 0.5f)
        for (const auto& handle : m_balloonsRectTransforms)
            if (engine::RectTransform* balloon = handle.Get()) balloon->GetTransform().SetLocalScale(engine::Vec3(-1.0f, 1.0f, 1.0f));
    const auto* eventData = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    const bool owned = User && User->GetItem(reward.Id());
    const bool pending = eventData && std::find(eventData->NoApplyedRewardIds.begin(), eventData->NoApplyedRewardIds.end(),
                                                reward.Id()) != eventData->NoApplyedRewardIds.end();
    if (owned) {
        SetLook(Look::Complete);
    } else if (pending) {
        SetLook(Look::Available);
        // The token doubles as the sign that the listener is attached, so a repeated show adds no
        // second one and one press asks for one video.
        if (engine::Button* ad = m_adButton.Get(); ad && !m_adToken)
            m_adToken = ad->OnClick().AddListener([this] { OnAdButtonClicked(); }, this);
    } else if (eventData && pointer->LevelIndex == eventData->CurrentLevelIndex().Value()) {
        SetLook(Look::Current);
    } else {
        SetLook(Look::NotAvailable);
    }
    if (engine::Button* ad = m_adButton.Get()) {
        // Readiness is asked for once per show. A missing ad manager counts as not ready, and the
        // button is then scaled to zero while its object stays active.
        const bool ready = m_adManager && m_adManager->IsAdReady(m_adManager->GetAdName(m_stepRewardPlacement));
        ad->GetTransform().SetLocalScale(engine::Vec3(ready ? 1.0f : 0.0f));
    }
}

void MapStepRewardPointer::HideWidget(bool immediate) {
    UiAnimatedWidget::HideWidget(immediate);
    if (engine::Button* ad = m_adButton.Get()) ad->OnClick().RemoveListener(m_adToken);
    // A zero token lets the next show attach the listener again.
    m_adToken = 0;
}

// Asks for the rewarded video and, on its reward, opens the gift panel for this step. Once m_paid
// is set, later answers from the same video change nothing and the button stays off; a close or
// failure before the reward makes it pressable again.
void MapStepRewardPointer::OnAdButtonClicked() {
    engine::Button* ad = m_adButton.Get();
    if (m_paid || !Data() || (ad && !ad->Interactable())) return;
    // Turned off before the request, so a second press while the video is pending stops at the
    // check above.
    if (ad) ad->SetInteractable(false);
    engine::Handle<engine::Button> adHandle = m_adButton;
    // The ad callbacks may arrive after the balloon is gone. The guard is asked before any member
    // is read, and the button has its own handle because it can disappear separately.
    const engine::LifetimeGuard alive(this);
    // The closed callback follows a success too: a balloon that has paid stays off.
    auto back = [this, alive, adHandle] {
        if (!alive.Alive() || m_paid) return;
        if (engine::Button* b = adHandle.Get()) b->SetInteractable(true);
    };
    // With no ads service there would be no answer to wait for, so the button is given back at
    // once.
    if (!m_ads) {
        back();
        return;
    }
    m_ads->TryShowRewardedVideo(
        back,
        [this, alive] {
            if (!alive.Alive() || m_paid) return;
            m_paid = true;
            Korvo::Core::UI::UIManager* ui = UIManager.Get();
            if (!ui) return;
            // Subscribed before the gift panel is shown, so that its hide cannot be missed.
            if (!m_panelHideToken)
                m_panelHideToken = ui->EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel* p) { OnGiftPanelHidden(p); }, this);
            auto gift = std::make_shared<Panels::GameEventLevelGiftPanelData>();
            // The video was already watched here, so the gift panel must take its map route and
            // not offer another.
            gift->FromMap = true;
            gift->ShopItemConfig = Data()->RewardShowItemConfig;
            gift->LevelIndex = Data()->LevelIndex;
            ui->ShowPanel<Panels::GameEventLevelGiftPanel>(gift);
        },
        [back](const std::string&) { back(); }, m_stepRewardPlacement);
}

// The event reports other panels too, so they are filtered out by type first. The subscription is
// dropped before the map is told, because the map may answer by starting to close.
void MapStepRewardPointer::OnGiftPanelHidden(Korvo::Core::UI::UIPanel* panel) {
    if (!dynamic_cast<Panels::GameEventLevelGiftPanel*>(panel)) return;
    if (Korvo::Core::UI::UIManager* ui = UIManager.Get()) ui->EventPanelHide.RemoveListener(m_panelHideToken);
    m_panelHideToken = 0;
    SetLook(Look::Complete);
    EventGetRewardPopupHide.Invoke(this);
}

}  // namespace Widgets

// ---- GameEventMapPanel ----

namespace Panels {

void GameEventMapPanel::Describe(engine::TypeBuilder<GameEventMapPanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventMapPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_closeButtonWidget", &GameEventMapPanel::m_closeButtonWidget);
    t.Field("m_playButton", &GameEventMapPanel::m_playButton);
    t.Field("m_mapController", &GameEventMapPanel::m_mapController);
    t.Field("m_pointersParentRectTransform", &GameEventMapPanel::m_pointersParentRectTransform);
    t.Field("m_mapStepRewardPointerAssetReference", &GameEventMapPanel::m_mapStepRewardPointerAssetReference);
    t.Field("m_lightningSceneLoader", &GameEventMapPanel::m_lightningSceneLoader);
    t.InjectOptional(&GameEventMapPanel::ModulesController);
    t.InjectOptional(&GameEventMapPanel::GameEventStateComplete);
    t.InjectOptional(&GameEventMapPanel::GameEventHide);
    t.InjectOptional(&GameEventMapPanel::GameEventConfig);
    t.InjectOptional(&GameEventMapPanel::User);
    t.InjectOptional(&GameEventMapPanel::GameEventDataModel);
    t.InjectOptional(&GameEventMapPanel::Analytics);
    t.InjectOptional(&GameEventMapPanel::m_container);
    t.InjectOptional(&GameEventMapPanel::m_catalogue);
    t.InjectOptional(&GameEventMapPanel::m_pending);
    t.InjectOptional(&GameEventMapPanel::m_instances);
}

// Both exits are switched together, so that neither can be pressed while the other is under way or
// the curtain is still opening.
void GameEventMapPanel::SetButtons(bool interactable) {
    if (::ButtonWidget* close = m_closeButtonWidget.Get()) close->SetInteractable(interactable);
    if (engine::Button* play = m_playButton.Get()) play->SetInteractable(interactable);
}

// Lets the panel's canvas group take or ignore input. The search for the group runs once, and the
// flag also remembers a failed search; without a group the call has no effect.
void GameEventMapPanel::SetRaycaster(bool on) {
    if (!m_raycasterLooked) {
        m_raycasterLooked = true;
        if (auto* group = Object().GetComponentInParent<engine::CanvasGroup>(true))
            m_graphicRaycaster = engine::Handle<engine::CanvasGroup>(group);
    }
    if (engine::CanvasGroup* group = m_graphicRaycaster.Get()) group->SetBlocksRaycasts(on);
}

// Takes one of three routes: from the start panel it completes the state at once and returns; with
// a curtain on screen it opens it and sets the panel up afterwards; otherwise it sets the panel up
// directly. The buttons stay off until SetupPanel turns them on.
void GameEventMapPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    SendMapEvent(Analytics, "event_enter_map");
    // The previous exit left this set, and without the reset both buttons would ignore presses on
    // a second visit.
    m_leaving = false;
    if (::ButtonWidget* close = m_closeButtonWidget.Get()) {
        if (!m_closeToken) m_closeToken = close->AddListener([this] { OnCloseClicked(); });
        close->ShowWidget();
    }
    auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    const auto* levels = GameEventConfig ? GameEventConfig->LevelsConfig() : nullptr;
    const int levelCount = levels ? static_cast<int>(levels->Levels.size()) : 0;
    if (engine::Button* play = m_playButton.Get()) {
        // The index counts from zero: with 5 levels, index 4 still has a level to play and index 5
        // means all are done. Without event data or a levels config the count or the data is
        // missing, and the play button is hidden.
        const bool left = data && data->CurrentLevelIndex().Value() < levelCount;
        play->Object().SetActive(left);
        if (left && !m_playToken) m_playToken = play->OnClick().AddListener([this] { OnPlayClicked(); }, this);
    }
    SetButtons(false);
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    if (GameEventDataModel && GameEventDataModel->FromStartPanel) {
        // Opened from the start panel: straight on to the level, the map stays dark.
        if (ui) {
            auto curtain = std::make_shared<TransactData>();
            curtain->IsInstant = true;
            curtain->IsOpen = false;
            ui->UpdatePanel<TransactPanel>(curtain);
        }
        // The flag serves one show. It is cleared before OnStateComplete hands control on, so the
        // next show takes the normal route.
        GameEventDataModel->FromStartPanel = false;
        if (GameEventStateComplete) GameEventStateComplete->OnStateComplete();
        return;
    }
    if (::Mono::Lighting::LightningSceneLoader* lighting = m_lightningSceneLoader.Get()) lighting->LoadLightningScene();
    HideCoinsPanel(ui);
    TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    if (curtain && ui->IsShow<TransactPanel>()) {
        // Presses are ignored while the curtain opens; SetupPanel lets them through again.
        SetRaycaster(false);
        // One field holds the wait for the curtain, so an older wait is dropped before the new one
        // starts.
        m_curtainSubscription.Dispose();
        m_curtainSubscription = curtain->EventOpenAnimationFinished().Subscribe(this, [this](TransactPanel* const&) {
            m_curtainSubscription.Dispose();
            SetupPanel();
        });
        auto open = std::make_shared<TransactData>();
        open->IsOpen = true;
        ui->UpdatePanel<TransactPanel>(open);
    } else {
        SetupPanel();
    }
    if (Map::MapController* map = m_mapController.Get()) map->Object().SetActive(true);
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances); overlay && overlay->HTState())
            overlay->SetHTState(false);
}

// Both normal show routes end here. Input comes back before the balloons are requested, so the map
// can be used while their template loads.
void GameEventMapPanel::SetupPanel() {
    SetRaycaster(true);
    SetButtons(true);
    LoadPointers();
}

// Requests the balloon template; OnPointersLoaded continues when it arrives. A missing catalogue,
// pending table or key costs only the balloons, and the map with its buttons keeps working.
void GameEventMapPanel::LoadPointers() {
    if (!m_catalogue || !m_pending || !m_catalogue->IsValidKey(m_mapStepRewardPointerAssetReference.Key())) {
        engine::log::Warning("GameEventMapPanel -> LoadPointers: the balloon '" + m_mapStepRewardPointerAssetReference.Key() +
                             "' is not in the content.");
        return;
    }
    // The load may finish after the panel is destroyed; the handle then gives null and the result
    // is dropped.
    engine::Handle<GameEventMapPanel> self(this);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pending, m_mapStepRewardPointerAssetReference, [self](engine::TemplateAsset* loaded) {
            if (GameEventMapPanel* panel = self.Get()) panel->OnPointersLoaded(loaded);
        });
}

// Makes a balloon for each map step with a reward. The step's position in the list is also the
// level index used to look up the reward, so the steps must stand in the same order as the levels.
// A step without a reward is passed over without shifting the indices after it.
void GameEventMapPanel::OnPointersLoaded(engine::TemplateAsset* loaded) {
    Map::MapController* map = m_mapController.Get();
    engine::RectTransform* parent = m_pointersParentRectTransform.Get();
    if (!loaded || !map || !parent || !GameEventConfig) return;
    engine::Camera* camera = map->MapCamera();
    // A map drawn inside the UI has no camera of its own: its points are placed over the balloons' parent, which
    // covers the screen, as fractions of it (what a camera's viewport point would be).
    const std::array<engine::Vec3, 4> corners = parent->GetWorldCorners();
    auto viewportOf = [&](const engine::Vec3& world) {
        if (camera) return camera->WorldToViewportPoint(world);
        // Corners 0 and 2 lie opposite each other, so their difference spans the parent. With x
        // from 100 to 500, a step at 200 gives (200 - 100) / 400 = 0.25. An axis of zero length
        // cannot be divided by and uses the middle, 0.5.
        const engine::Vec3 span = corners[2] - corners[0];
        return engine::Vec3(span.x != 0.0f ? (world.x - corners[0].x) / span.x : 0.5f,
                            span.y != 0.0f ? (world.y - corners[0].y) / span.y : 0.5f, 0.0f);
    };
    const auto& steps = map->MapStepControllers();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Map::MapStepController* step = steps[i].Get();
        auto* reward = GameEventConfig->GetLevelReward(static_cast<int>(i));
        if (!step || !reward) continue;
        const engine::Vec3 viewport = viewportOf(step->BalloonAnchorPosition());
        engine::SceneObject* made = engine::Instantiate(*loaded, &parent->GetTransform(), m_container);
        auto* pointer = made ? made->GetComponent<Widgets::MapStepRewardPointer>() : nullptr;
        if (!pointer) continue;
        made->GetTransform().SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto data = std::make_shared<Widgets::MapStepRewardPointerData>();
        // Only x and y place a balloon, so any depth in the camera's result is dropped.
        data->ViewportPosition = engine::Vec3(viewport.x, viewport.y, 0.0f);
        data->RewardShowItemConfig = reward;
        data->LevelIndex = static_cast<int>(i);
        pointer->ShowWidget(data);
        pointer->EventGetRewardPopupHide.AddListener([this](Widgets::MapStepRewardPointer* p) { OnRewardTaken(p); }, this);
        m_pointers.emplace_back(pointer);
    }
}

// Runs after a balloon's gift panel has hidden. Pending rewards the user now owns are removed
// first, since the decision to stay or leave depends on what is left in that list.
void GameEventMapPanel::OnRewardTaken(Widgets::MapStepRewardPointer* pointer) {
    if (pointer) pointer->EventGetRewardPopupHide.RemoveAllListeners();
    HideCoinsPanel(GetUIManager());
    auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    if (!data) return;
    if (User) {
        DropOwned<WeaponSetItem>(*User, data->NoApplyedRewardIds);
        DropOwned<PersonSkinItem>(*User, data->NoApplyedRewardIds);
    }
    const auto* levels = GameEventConfig ? GameEventConfig->LevelsConfig() : nullptr;
    const int levelCount = levels ? static_cast<int>(levels->Levels.size()) : 0;
    const bool left = data->CurrentLevelIndex().Value() < levelCount || !data->NoApplyedRewardIds.empty();
    // The map stays open only while the finish time has not passed and a level or a pending reward
    // is left. With 5 levels, index 5 and one pending id it stays; once that id is gone it closes.
    // After the finish time it closes even with levels left.
    if (!(data->EventFinishDateTime < framework::DateTime::Now()) && left) {
        GameEventDataModel->Save();
        return;
    }
    // The name comes from the event window current at this moment; if there is none, nothing is
    // recorded but the map still closes.
    if (GameEventConfig)
        if (const auto* window = Data::GameEventDataExtension::GetCurrentTimeGameEvent(*data, *GameEventConfig))
            data->CompletedGameEventNames.push_back(window->Name);
    // Leaves by the close button's own route, including its guards, so a map that is already
    // leaving does not start a second exit. The data is saved in either case.
    OnCloseClicked();
    GameEventDataModel->Save();
}

// Closes the curtain, showing it first if it does not exist yet, and runs the given step when the
// closing animation ends. If there is still no curtain, the step runs at once, so an exit is not
// left hanging.
void GameEventMapPanel::CloseCurtainThen(std::function<void()> then) {
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    if (ui) {
        auto closed = std::make_shared<TransactData>();
        closed->IsOpen = false;
        if (ui->TryGetPanel<TransactPanel>()) ui->UpdatePanel<TransactPanel>(closed);
        else ui->ShowPanel<TransactPanel>(closed);
    }
    TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    if (!curtain) {
        then();
        return;
    }
    // This also drops an unfinished wait for the opening, so SetupPanel does not run on a map that
    // is being left.
    m_curtainSubscription.Dispose();
    m_curtainSubscription = curtain->EventCloseAnimationFinished().Subscribe(this, [this, then](TransactPanel* const&) {
        m_curtainSubscription.Dispose();
        then();
    });
}

// Leaves the event. The flag is set before the curtain starts, so further presses on either button
// are ignored during the animation. OnRewardTaken uses this route as well.
void GameEventMapPanel::OnCloseClicked() {
    if (m_leaving) return;
    if (::ButtonWidget* close = m_closeButtonWidget.Get(); close && !close->IsInteractable()) return;
    m_leaving = true;
    if (Publisher::StaticInstances* instances = m_instances.Get()) ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
    SetButtons(false);
    SendMapEvent(Analytics, "event_exit_map");
    CloseCurtainThen([this] {
        // The event is told before its module is hidden. Without a ModulesController that notice
        // is all that happens.
        auto hide = [this] {
            if (GameEventHide) GameEventHide->OnGameEventHide();
            if (!ModulesController) return;
            // This runs inside a callback of the curtain or the lighting loader, so a failure to
            // hide the module is logged here and not thrown through them.
            try {
                ModulesController->HideModule(kGameEventModuleName);
            } catch (const std::exception& e) {
                engine::log::Error(std::string("GameEventMapPanel -> OnCloseClicked: ") + e.what());
            }
        };
        // The lighting scene goes while the curtain covers the screen, and the hide waits for the
        // unload; without a loader it follows directly.
        if (::Mono::Lighting::LightningSceneLoader* lighting = m_lightningSceneLoader.Get()) lighting->UnloadThen(hide);
        else hide();
    });
}

// Follows the same order as closing but ends by completing the map state, and does not hide the
// module. It shares m_leaving with the close button, so whichever is pressed first wins.
void GameEventMapPanel::OnPlayClicked() {
    engine::Button* play = m_playButton.Get();
    if (m_leaving || (play && !play->Interactable())) return;
    m_leaving = true;
    SendMapEvent(Analytics, "event_exit_map");
    SetButtons(false);
    if (Publisher::StaticInstances* instances = m_instances.Get()) ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
    CloseCurtainThen([this] {
        auto next = [this] {
            if (GameEventStateComplete) GameEventStateComplete->OnStateComplete();
        };
        if (::Mono::Lighting::LightningSceneLoader* lighting = m_lightningSceneLoader.Get()) lighting->UnloadThen(next);
        else next();
    });
}

void GameEventMapPanel::Unwire() {
    if (::ButtonWidget* close = m_closeButtonWidget.Get()) close->RemoveListener(m_closeToken);
    if (engine::Button* play = m_playButton.Get()) play->OnClick().RemoveListener(m_playToken);
    // ShowPanel attaches a listener only when its token is zero; tokens left set would make both
    // buttons dead on the next show.
    m_closeToken = m_playToken = 0;
}

void GameEventMapPanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    Unwire();
    // A wait left over from the curtain would otherwise set up or leave a panel that is already
    // hidden.
    m_curtainSubscription.Dispose();
}

}  // namespace Panels

}  // namespace Korvo::Modules::GameEvent::UI
