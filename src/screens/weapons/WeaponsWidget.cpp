/*
 * Runs the weapon choice of a fight level, from laying out the buttons to reporting the equipped
 * set. ShowWidget sorts the level's entries by Order into m_levelWeaponSetItems and binds entry i
 * to button i; the ad check and the slot history rely on those positions, so the list has to be
 * filled first. A click goes through OnWeaponClicked, which locks the choice, takes coins or
 * starts a video, and ends in EquipWeapon or in SendBackToChoice. Picks are remembered in the game
 * data model, where they can turn a slot into an ad slot on a later sub-level.
 */
#include "screens/weapons/WeaponsWidget.h"

#include <algorithm>
#include <set>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "levels/fight/FightLevelInfo.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "publisher/PublisherServices.h"
#include "publisher/analytics/TJ.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/shop/panel/ShopPanel.h"
#include "screens/weapons/WeaponSelectButton.h"
#include "screens/widgets/TutorFingerTap.h"

namespace UI::Widgets {

namespace {

using Entry = Mono::CustomLevels::LevelWeaponSetItem;
using SelectLogic = ::Configs::GameConfig::EWeaponSelectLogic;

}  // namespace

// The strings are the names under which scene data finds the fields, so renaming one breaks the
// binding. Every service is injected as optional and may stay null, which is why the methods below
// test each one before using it.
void WeaponsWidget::Describe(engine::TypeBuilder<WeaponsWidget>& t) {
    t.Name("UI.Widgets.WeaponsWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_tutorFingerTap", &WeaponsWidget::m_tutorFingerTap);
    t.Field("m_buttonsLayoutGroup", &WeaponsWidget::m_buttonsLayoutGroup);
    t.Field("m_weaponSelectButtons", &WeaponsWidget::m_weaponSelectButtons);
    t.Field("m_albumItemsConfig", &WeaponsWidget::m_albumItemsConfig);
    t.Field("m_placement", &WeaponsWidget::m_placement);
    t.InjectOptional(&WeaponsWidget::m_user);
    t.InjectOptional(&WeaponsWidget::m_gameDataModel);
    t.InjectOptional(&WeaponsWidget::m_analytics);
    t.InjectOptional(&WeaponsWidget::m_gameConfig);
    t.InjectOptional(&WeaponsWidget::m_rewardsResourcesManager);
    t.InjectOptional(&WeaponsWidget::m_signalBus);
    t.InjectOptional(&WeaponsWidget::m_uiManager);
    t.InjectOptionalId(&WeaponsWidget::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&WeaponsWidget::m_tj);
    t.InjectOptional(&WeaponsWidget::m_instances);
}

void WeaponsWidget::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget<>::ShowWidget(std::move(data), immediate);
    // Another kind of level leaves here, before the previous buttons, tokens and entry list are
    // touched.
    auto* level = m_gameDataModel ? dynamic_cast<Mono::CustomLevels::FightLevelInfo*>(
                                        m_gameDataModel->AbstractCustomLevelInfo())
                                  : nullptr;
    if (!level) return;
    m_isWeaponSelected = false;
    m_fightLevelInfo = engine::Handle<Mono::CustomLevels::FightLevelInfo>(level);

    auto* profile = m_user ? m_user->Data() : nullptr;
    const int subLevel = profile ? profile->CurrentSubLevel().Value() : 0;
    if (m_gameDataModel) {
        // Holds one slot position per equipped set, so its length should not exceed the current
        // sub-level. Replaying sub-level 2 with [0, 2, 1] stored cuts it to [0, 2]; sub-level 0
        // starts with an empty list. Without the cut, a retried pick would count twice and could
        // turn a slot into an ad.
        auto& history = m_gameDataModel->SelectedWeaponSlotIndexes;
        if (subLevel == 0) history.clear();
        else if (static_cast<int>(history.size()) > subLevel) history.resize(static_cast<std::size_t>(subLevel));
    }

    // Buttons are reset before binding because the widget may be shown again without a hide
    // between. Dropping the old listener keeps one click from being handled twice, and buttons
    // beyond the number of entries stay inactive.
    for (std::size_t i = 0; i < m_weaponSelectButtons.size(); ++i) {
        WeaponSelectButton* button = m_weaponSelectButtons[i].Get();
        if (!button) continue;
        if (i < m_buttonTokens.size() && m_buttonTokens[i]) button->EventWeaponClicked.RemoveListener(m_buttonTokens[i]);
        button->HideWidget(true);
        button->Object().SetActive(false);
    }
    m_buttonTokens.assign(m_weaponSelectButtons.size(), 0);

    m_levelWeaponSetItems.clear();
    // The pointers refer to the level's own entries, so the level has to keep them in place while
    // the choice is open. They also serve as identity in PositionOf, where a copied entry would
    // not be found.
    for (Entry& entry : level->LevelWeaponSetItems()) m_levelWeaponSetItems.push_back(&entry);
    // A stable sort keeps the level's own sequence among entries with equal Order, so positions in
    // the slot history mean the same slot at the next show.
    std::stable_sort(m_levelWeaponSetItems.begin(), m_levelWeaponSetItems.end(),
                     [](const Entry* a, const Entry* b) { return a->Order < b->Order; });
    // With 4 entries and 3 buttons the fourth entry gets no button; with 2 entries the third
    // button stays hidden.
    const std::size_t count = std::min(m_levelWeaponSetItems.size(), m_weaponSelectButtons.size());

    // Sets promised by specific slots. Setup refuses a non-specific slot that resolves to one of
    // them, so this has to be complete before the first button is bound.
    WeaponSelectButton::ConfigSet ignore;
    for (const Entry* entry : m_levelWeaponSetItems)
        if (entry->IsSpecific) ignore.insert(entry->WeaponSetShopItemConfig.Get());

    m_hasAd = false;
    WeaponSelectButton* fingerTarget = nullptr;
    bool anyRandom = false;
    const int levelIndex = profile ? profile->CurrentLevelIndex().Value() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        WeaponSelectButton* button = m_weaponSelectButtons[i].Get();
        if (!button) continue;
        Entry& entry = *m_levelWeaponSetItems[i];
        m_buttonTokens[i] = button->EventWeaponClicked.AddListener([this](WeaponSelectButton* b) { OnWeaponClicked(b); }, this);
        const bool isAd = GetIsAd(entry);
        // Set before Setup, so that the button already knows whether it takes part in the random
        // pick. An entry flagged as an ad does not take part, even with UseRandomAnimation on.
        button->SetUseRandom(!entry.IsAd && entry.UseRandomAnimation);
        anyRandom = anyRandom || button->UseRandom();
        if (button->Setup(&entry, isAd, ignore, true)) {
            button->Object().SetActive(true);
            button->ShowWidget();
            button->SetInteractable(true);
        } else {
            button->Object().SetActive(false);
        }
        // The finger points at the first entry without the ad flag, and only on the very first
        // level (index 0).
        if (levelIndex == 0 && !fingerTarget && !entry.IsAd) fingerTarget = button;
        if (entry.IsAd) m_hasAd = true;
    }
    // A second pass is needed because a random slot may come last: one random slot locks the whole
    // row, including the buttons bound before it was found.
    for (std::size_t i = 0; i < count; ++i)
        if (WeaponSelectButton* button = m_weaponSelectButtons[i].Get()) button->SetIsLocked(anyRandom);

    // The layout is rebuilt at once, since the finger below reads the icon's position and would
    // otherwise get the one from before the buttons were switched on or off.
    if (engine::LayoutGroup* layout = m_buttonsLayoutGroup.Get())
        if (auto* rect = layout->Object().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (fingerTarget)
        if (::TutorFingerTap* finger = m_tutorFingerTap.Get())
            if (engine::Image* icon = fingerTarget->IconImage())
                finger->Show(icon->GetTransform().Position());

    if (m_hasAd) SendOffer("offer_show_popup");

    // Drops the subscription of an earlier show first, so a shop closing is handled once.
    UnsubscribePanelHide();
    if (Korvo::Core::UI::UIManager* ui = m_uiManager.Get())
        m_panelHideToken = ui->EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel* panel) { OnPanelHide(panel); }, this);
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::GAME_RANDOM);
}

// Without a game config the entry's own flag decides. Under PreviewsAd a slot becomes an ad once
// its position is in the history: after picks [0, 2], slots 0 and 2 cost a video and slot 1 does
// not. Any other logic makes no slot an ad.
bool WeaponsWidget::GetIsAd(const Entry& entry) const {
    const SelectLogic logic = m_gameConfig ? m_gameConfig->WeaponSelectLogic() : SelectLogic::FlagIsAd;
    switch (logic) {
        case SelectLogic::FlagIsAd:
            return entry.IsAd;
        case SelectLogic::PreviewsAd: {
            if (!m_gameDataModel) return false;
            const auto& history = m_gameDataModel->SelectedWeaponSlotIndexes;
            return std::find(history.begin(), history.end(), PositionOf(entry)) != history.end();
        }
        default:
            return false;
    }
}

// Compares addresses, not contents, and gives -1 for an entry outside the current list.
int WeaponsWidget::PositionOf(const Entry& entry) const {
    const auto it = std::find(m_levelWeaponSetItems.begin(), m_levelWeaponSetItems.end(), &entry);
    return it == m_levelWeaponSetItems.end() ? -1 : static_cast<int>(it - m_levelWeaponSetItems.begin());
}

void WeaponsWidget::SetButtonsInteractable(bool interactable) {
    for (const auto& handle : m_weaponSelectButtons)
        if (WeaponSelectButton* button = handle.Get()) button->SetInteractable(interactable);
}

void WeaponsWidget::SendOffer(const char* eventName) {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", m_placement);
    m_analytics->CustomEvent(eventName, &parameters, Korvo::Core::Platform::Analytics::AnalyticsType::Default, true);
}

// Undoes the lock taken at the start of OnWeaponClicked; both halves are needed, as the flag alone
// would leave the buttons dead and the buttons alone would leave clicks ignored.
void WeaponsWidget::SendBackToChoice() {
    SetButtonsInteractable(true);
    m_isWeaponSelected = false;
}

void WeaponsWidget::HideCoinsPanel(float delay) {
    // The callback captures a handle instead of the widget, so a manager destroyed during the
    // delay is simply skipped.
    engine::Handle<Korvo::Core::UI::UIManager> ui = m_uiManager;
    auto hide = [ui] {
        if (Korvo::Core::UI::UIManager* manager = ui.Get())
            manager->HidePanel<::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel>();
    };
    if (delay <= 0.0f) hide();
    else engine::Tweens(Rt()).NewSequence().AppendInterval(delay).OnComplete(hide).SetTarget(this);
}

// The lock is taken before anything else can happen, so a second click during the payment or the
// video does nothing. After an equipped set it stays on until the next ShowWidget.
void WeaponsWidget::OnWeaponClicked(WeaponSelectButton* button) {
    Entry* entry = button ? button->LevelWeaponSetItem() : nullptr;
    if (!entry || m_isWeaponSelected) return;
    m_isWeaponSelected = true;
    SetButtonsInteractable(false);
    if (m_tj) m_tj->Get().weaponPt = 1;

    const bool isAd = GetIsAd(*entry);
    if (entry->WithPrice) {
        // Having exactly the price is enough: 100 coins buy a set for 100, while 99 send the
        // player back and raise the offer of coins for a video.
        if (!m_user || entry->Price > m_user->CoinsCount()) {
            SendBackToChoice();
            EventTryOfferWatchAd.Invoke();
            return;
        }
        // An ad entry pays once its video has succeeded (below); a plain priced entry pays now.
        if (!isAd) {
            if (m_tj) m_tj->Get().weaponPt = 2;
            m_user->SetCoinsCount(m_user->CoinsCount() - entry->Price);
            m_user->Save();
            HideCoinsPanel(1.0f);
        }
    } else {
        HideCoinsPanel(0.0f);
    }

    if (!isAd) {
        EquipWeapon(*entry);
        // Reported when the player takes a slot without a video although the level had an ad entry
        // to offer.
        if (m_hasAd) SendOffer("offer_skip_popup");
        return;
    }
    SendOffer("offer_accept_popup");
    if (!m_ads) {
        engine::log::Error("WeaponsWidget: no ads to show the video of '" + m_placement + "'; back to the choice");
        SendBackToChoice();
        return;
    }
    // The video may outlast the widget, so each callback checks this guard before it touches a
    // member.
    const engine::LifetimeGuard alive(this);
    auto success = [this, alive, entry] {
        if (!alive.Alive()) return;
        if (entry->WithPrice) {
            // Coins are checked again because the balance may have changed since the click.
            if (!m_user || entry->Price > m_user->CoinsCount()) {
                // The coins went elsewhere while the video played: nothing is charged and nothing equipped.
                engine::log::Warning("WeaponsWidget: too few coins after the video; the set is not equipped");
                return;
            }
            if (m_tj) m_tj->Get().weaponPt = 2;
            m_user->SetCoinsCount(m_user->CoinsCount() - entry->Price);
            m_user->Save();
            HideCoinsPanel(1.0f);
        }
        if (m_tj) m_tj->Get().weaponPt = 3;
        EquipWeapon(*entry);
    };
    auto back = [this, alive] {
        if (alive.Alive()) SendBackToChoice();
    };
    m_ads->TryShowRewardedVideo(back, success, [back](const std::string&) { back(); }, m_placement);
}

void WeaponsWidget::EquipWeapon(Entry& entry) {
    // Stored before the config is resolved, so the pick counts even when the slot yields no set.
    if (m_gameDataModel) m_gameDataModel->SelectedWeaponSlotIndexes.push_back(PositionOf(entry));
    WeaponSetShopItemConfig* config = entry.GetConfig(m_user, m_rewardsResourcesManager, m_albumItemsConfig.Get(),
                                                      m_gameConfig, false, m_gameDataModel, Rt().Rng());
    // Listeners of the signal hear of the set before those of EventWeaponSelected. Without a
    // config the signal is skipped, but the event below is still raised with null, so its
    // listeners have to accept that.
    if (m_signalBus && config) {
        auto item = std::dynamic_pointer_cast<WeaponSetItem>(config->GetRewardItem());
        m_signalBus->Fire(Levels::Signals::kOnSelected, Levels::Signals::WeaponSetItemPayload(item));
    }
    if (::TutorFingerTap* finger = m_tutorFingerTap.Get()) finger->Hide();
    engine::log::Info("WeaponsWidget: the set '" + (config ? config->Id() : std::string("none")) + "' is equipped");
    EventWeaponSelected.Invoke(config);
}

void WeaponsWidget::HideWidget(bool immediate) {
    UnsubscribePanelHide();
    // The buttons hide with their own animation even when the widget itself hides at once. Tokens
    // are zeroed afterwards, so the next show does not remove a listener a second time.
    for (std::size_t i = 0; i < m_weaponSelectButtons.size(); ++i) {
        WeaponSelectButton* button = m_weaponSelectButtons[i].Get();
        if (!button) continue;
        if (i < m_buttonTokens.size() && m_buttonTokens[i]) button->EventWeaponClicked.RemoveListener(m_buttonTokens[i]);
        button->HideWidget(false);
    }
    m_buttonTokens.assign(m_weaponSelectButtons.size(), 0);
    UiAnimatedWidget<>::HideWidget(immediate);
}

void WeaponsWidget::OnDestroy() {
    // The UI manager can outlive this widget, and its event would otherwise keep a callback into a
    // destroyed object.
    UnsubscribePanelHide();
}

void WeaponsWidget::UnsubscribePanelHide() {
    if (m_panelHideToken)
        if (Korvo::Core::UI::UIManager* ui = m_uiManager.Get()) ui->EventPanelHide.RemoveListener(m_panelHideToken);
    // Cleared even when the manager is already gone, since the token is meaningless without it.
    m_panelHideToken = 0;
}

void WeaponsWidget::OnPanelHide(Korvo::Core::UI::UIPanel* panel) {
    // Closing the shop may have changed what an ordinary slot resolves to, so the first entry that
    // is neither an ad nor random is bound again. Other panels are ignored.
    if (!dynamic_cast<Korvo::Modules::Shop::Ui::ShopPanel*>(panel)) return;
    const auto it = std::find_if(m_levelWeaponSetItems.begin(), m_levelWeaponSetItems.end(),
                                 [](const Entry* e) { return !e->IsAd && !e->UseRandomAnimation; });
    if (it == m_levelWeaponSetItems.end()) return;
    WeaponSelectButton* bound = nullptr;
    for (const auto& handle : m_weaponSelectButtons)
        if (WeaponSelectButton* button = handle.Get(); button && button->LevelWeaponSetItem() == *it) bound = button;
    if (!bound) return;
    WeaponSelectButton::ConfigSet ignore;
    for (const Entry* entry : m_levelWeaponSetItems)
        if (entry->IsSpecific) ignore.insert(entry->WeaponSetShopItemConfig.Get());
    // The last argument turns the random-pick animation off: the button is refreshed in place,
    // without replaying the opening.
    bound->Setup(*it, false, ignore, false);
}

}  // namespace UI::Widgets
