/*
 * Drives the two panels that present a freshly granted weapon set or person skin. Both panels are
 * thin shells round the same core object: showing starts the reel with a callback into the core,
 * the reel's end stores the result icon and asks the panel to hide, and hiding passes that icon to
 * the callback in the panel data. The result therefore has to be stored before the hide starts.
 * Without a config or a reel the panel logs an error and hides at once.
 */
#include "screens/shop/random/RandomPanels.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "publisher/analytics/TJ.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"

void WeaponSetRandomPanelData::Describe(engine::TypeBuilder<WeaponSetRandomPanelData>& t) {
    t.Name("WeaponSetRandomPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void PersonSkinRandomPanelData::Describe(engine::TypeBuilder<PersonSkinRandomPanelData>& t) {
    t.Name("PersonSkinRandomPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

namespace UI::Widgets::detail {

// Both services are optional, so each step tests its own pointer and a missing one drops just that
// step. OnHidden closes the frame that is opened here.
void RandomPanelCore::OnShown(Publisher::StaticInstances* instances, Publisher::TJ* analytics, bool isWeapon,
                              const std::string& iconShop) {
    if (instances)
        if (auto* frame = ZORIDE::YuansHTPanel::Instance(*instances)) frame->SetYuans(true);
    if (analytics) {
        if (isWeapon) analytics->Self_store_weapon(iconShop);
        else analytics->Self_store_skin(iconShop);
    }
    if (instances) ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::SOTRE_BUY);
}

void RandomPanelCore::OnReelFinished(Korvo::Core::UI::UIPanel& panel, SelectedRandomRewardItem* result) {
    // Stored before InvokeHidePanel below, because OnHidden reads m_result to decide whether there
    // is anything to report.
    m_result = engine::Handle<SelectedRandomRewardItem>(result);
    if (result) result->GetTransform().SetParent(&panel.GetTransform(), true);
    panel.InvokeHidePanel();
}

void RandomPanelCore::OnHidden(Publisher::StaticInstances* instances,
                               const std::function<void(SelectedRandomRewardItem*)>& finished) {
    // Once: a panel hidden before its reel finished has no result to hand over.
    if (!m_reported && m_result.Get() && finished) {
        // Set before the call, so a callback that leads to another hide cannot be called a second
        // time. Nothing resets the flag, so one panel object reports at most once.
        m_reported = true;
        finished(m_result.Get());
    }
    // Runs whether or not a result was reported, so an early hide also closes the frame.
    if (instances)
        if (auto* frame = ZORIDE::YuansHTPanel::Instance(*instances)) frame->SetYuans(false);
}

}  // namespace UI::Widgets::detail

// ---- WeaponSetRandomPanel ----

void WeaponSetRandomPanel::Describe(engine::TypeBuilder<WeaponSetRandomPanel>& t) {
    t.Name("WeaponSetRandomPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_shopAnimationSelectRandomWeaponItem", &WeaponSetRandomPanel::m_shopAnimationSelectRandomWeaponItem);
    t.Field("m_currentWeaponIconImage", &WeaponSetRandomPanel::m_currentWeaponIconImage);
    // Optional, so both members can stay null; the core checks them before use.
    t.InjectOptional(&WeaponSetRandomPanel::m_instances);
    t.InjectOptional(&WeaponSetRandomPanel::m_tj);
}

void WeaponSetRandomPanel::ShowPanel(bool showInstant) {
    UiPanel::ShowPanel(showInstant);
    const ::WeaponSetShopItemConfig* config = Data() ? Data()->WeaponSetShopItemConfig : nullptr;
    auto* reel = m_shopAnimationSelectRandomWeaponItem.Get();
    // The message names one missing part: the config when that is null, even if the reel is
    // missing too, otherwise the reel. OnShown is skipped here, so there is no analytics event and
    // no sound.
    if (!config || !reel) {
        engine::log::Error(std::string("ERROR: WeaponSetRandomPanel: ShowPanel: ") +
                           (config ? "m_shopAnimationSelectRandomWeaponItem" : "WeaponSetShopItemConfig") +
                           " is NULL!");
        InvokeHidePanel();
        return;
    }
    // The callback comes from a delayed call after the reel's end, even when the reel cannot move,
    // so OnShown below runs before it.
    reel->StartAnimation(*config, [this](UI::Widgets::SelectedRandomRewardItem* result) {
        m_core.OnReelFinished(*this, result);
    });
    m_core.OnShown(m_instances.Get(), m_tj, true, config->IconShop());
}

void WeaponSetRandomPanel::HidePanel(bool hideInstant) {
    UiPanel::HidePanel(hideInstant);
    // A static empty function lets the conditional below yield a reference in both cases, so the
    // data's callback is not copied. Without data the core gets the empty one and reports nothing.
    static const std::function<void(UI::Widgets::SelectedRandomRewardItem*)> kNone;
    m_core.OnHidden(m_instances.Get(), Data() ? Data()->EventAnimationFinished : kNone);
}

// ---- PersonSkinRandomPanel ----

void PersonSkinRandomPanel::Describe(engine::TypeBuilder<PersonSkinRandomPanel>& t) {
    t.Name("PersonSkinRandomPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_shopAnimationSelectRandomPersonSkinItem",
            &PersonSkinRandomPanel::m_shopAnimationSelectRandomPersonSkinItem);
    t.Field("m_currentPersonSkinIconImage", &PersonSkinRandomPanel::m_currentPersonSkinIconImage);
    t.InjectOptional(&PersonSkinRandomPanel::m_instances);
    t.InjectOptional(&PersonSkinRandomPanel::m_tj);
}

void PersonSkinRandomPanel::ShowPanel(bool showInstant) {
    UiPanel::ShowPanel(showInstant);
    const ::PersonSkinShopItemConfig* config = Data() ? Data()->PersonSkinShopItemConfig : nullptr;
    auto* reel = m_shopAnimationSelectRandomPersonSkinItem.Get();
    // Same rule as in the weapon panel: hide at once, and since no result was stored the data's
    // callback is not called.
    if (!config || !reel) {
        engine::log::Error(std::string("ERROR: PersonSkinRandomPanel: ShowPanel: ") +
                           (config ? "m_shopAnimationSelectRandomPersonSkinItem" : "PersonSkinShopItemConfig") +
                           " is NULL!");
        InvokeHidePanel();
        return;
    }
    reel->StartAnimation(*config, [this](UI::Widgets::SelectedRandomRewardItem* result) {
        m_core.OnReelFinished(*this, result);
    });
    m_core.OnShown(m_instances.Get(), m_tj, false, config->IconShop());
}

// The base hide runs first, so the callback finds the panel already told to hide.
void PersonSkinRandomPanel::HidePanel(bool hideInstant) {
    UiPanel::HidePanel(hideInstant);
    static const std::function<void(UI::Widgets::SelectedRandomRewardItem*)> kNone;
    m_core.OnHidden(m_instances.Get(), Data() ? Data()->EventAnimationFinished : kNone);
}
