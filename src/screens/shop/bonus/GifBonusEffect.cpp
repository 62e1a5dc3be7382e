/*
 * Plays the preview of a weapon's bonus in the shop: the weapon's model flies in while the static
 * swords or shields it breaks are shown and then destroyed one by one. PlayGifTips starts two
 * strands that do not wait for each other. CreateCurrentWeapon loads the template asynchronously
 * and, once it is there, sets up, moves and trims the model; BreaksAnimation schedules the breaks
 * straight away. m_play numbers the plays, so that a load finishing late cannot put an older
 * weapon on screen.
 */
#include "screens/shop/bonus/GifBonusEffect.h"

#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/ShieldController.h"
#include "fighters/person/WeaponController.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/Layers.h"

namespace UI::Widgets {

using Effect = WeaponSetShopItemConfig::WeaponBonusEffect;

void GifBonusEffect::Describe(engine::TypeBuilder<GifBonusEffect>& t) {
    t.Name("UI.Widgets.GifBonusEffect").Base<engine::Component>();
    t.Field("m_staticWeaponSword", &GifBonusEffect::m_staticWeaponSword);
    t.Field("m_staticWeaponShield", &GifBonusEffect::m_staticWeaponShield);
    t.Field("m_timeDestroyWeapon", &GifBonusEffect::m_timeDestroyWeapon);
    t.Field("m_3dRootWeapon", &GifBonusEffect::m_3dRootWeapon);
    t.Field("m_endPosition", &GifBonusEffect::m_endPosition);
    t.Field("m_duration", &GifBonusEffect::m_duration);
    t.Field("m_easeFlight", &GifBonusEffect::m_easeFlight);
}

engine::Transform* GifBonusEffect::CurrentWeapon() const {
    engine::SceneObject* weapon = m_currentWeapon.Get();
    return weapon ? &weapon->GetTransform() : nullptr;
}

void GifBonusEffect::StaticWeaponController(const std::vector<engine::Handle<BaseHandItem>>& items, bool active) {
    for (const auto& item : items)
        if (BaseHandItem* target = item.Get()) target->Object().SetActive(active);
}

void GifBonusEffect::PlayGifTips(const WeaponSetShopItemConfig& weaponConfig) {
    CreateCurrentWeapon(weaponConfig);
    // Both lists are switched off first, so that items shown by an earlier play do not stand
    // beside this play's targets.
    StaticWeaponController(m_staticWeaponSword, false);
    StaticWeaponController(m_staticWeaponShield, false);
    std::vector<engine::Handle<BaseHandItem>> targets;
    switch (weaponConfig.BonusEffect()) {
        // The weapon still flies in, as its load has already been started; only the static items
        // stay hidden.
        case Effect::Nothing: return;
        case Effect::BreaksShield: targets = m_staticWeaponShield; break;
        case Effect::BreaksSword: targets = m_staticWeaponSword; break;
        case Effect::BreaksShieldAndSword: {
            // An index beyond the list gives an empty handle instead of a read past its end;
            // StaticWeaponController and BreaksAnimation both skip empty handles.
            auto at = [](const std::vector<engine::Handle<BaseHandItem>>& list, std::size_t i) {
                return i < list.size() ? list[i] : engine::Handle<BaseHandItem>();
            };
            // The place in this list also picks the delay in BreaksAnimation: swords 0 and 1 take
            // times 0 and 1, and shield 2 takes time 2. With a single sword, place 1 stays empty
            // and the shield still breaks at time 2.
            targets = {at(m_staticWeaponSword, 0), at(m_staticWeaponSword, 1), at(m_staticWeaponShield, 2)};
            break;
        }
        default:
            engine::log::Error("GifBonusEffect -> PlayGifTips: the bonus effect " +
                               std::to_string(static_cast<int>(weaponConfig.BonusEffect())) + " of '" +
                               weaponConfig.Id() + "' is out of range!");
            return;
    }
    StaticWeaponController(targets, true);
    BreaksAnimation(targets);
}

void GifBonusEffect::BreaksAnimation(const std::vector<engine::Handle<BaseHandItem>>& targets) {
    // Three breaks at once-started delays; a target or a time the template lacks is skipped.
    for (std::size_t i = 0; i < 3 && i < targets.size() && i < m_timeDestroyWeapon.size(); ++i) {
        const engine::Handle<BaseHandItem> target = targets[i];
        if (!target.Get()) continue;
        // Each delay counts from this call, not from the break before it: times of 1, 2 and 3
        // break the items at 1, 2 and 3, not at 1, 3 and 6. The handle is captured instead of a
        // pointer, so an item gone by then is skipped.
        Invoke(m_timeDestroyWeapon[i], [target] {
            if (BaseHandItem* item = target.Get()) item->DestroyItem(item->DestroyOverrideFX());
        });
    }
}

void GifBonusEffect::CreateCurrentWeapon(const WeaponSetShopItemConfig& weaponConfig) {
    // Raised before the early return below too, so any new play outdates a load still under way.
    // If play 1 is loading when play 2 starts, m_play becomes 2, and the callback that captured 1
    // returns without touching the scene.
    const int play = ++m_play;
    // A new play flies a new model: the previous one and its kept weapon go.
    if (engine::SceneObject* previous = m_currentWeapon.Get()) engine::Destroy(previous);
    m_currentWeapon = {};
    // Must be empty before the next model is trimmed: if it still resolved to the old weapon,
    // RemoteSecondWeapon would destroy every weapon of the new model as surplus.
    m_currentWeaponSword = {};
    if (!weaponConfig.TemplateReference.IsValid()) {
        engine::log::Warning("GifBonusEffect -> CreateCurrentWeapon: '" + weaponConfig.Id() +
                             "' has no TemplateReference!");
        return;
    }
    auto load = weaponConfig.TemplateReference.LoadAsync(Rt().Get<engine::AssetCatalogue>());
    load->OnCompleted(
        [this, play](engine::AssetLoad<engine::TemplateAsset>& done) {
            if (play != m_play) return;
            auto* holder = m_3dRootWeapon.Get();
            const engine::TemplateAsset* asset = done.Result();
            if (!holder || !asset) {
                engine::log::Error(std::string("GifBonusEffect -> CreateCurrentWeapon: ") +
                                   (holder ? "the weapon template did not load" : "m_3dRootWeapon is NULL") + "!");
                return;
            }
            engine::Transform* model = holder->Setup(asset);
            // Without a model both handles stay empty, so CurrentWeapon returns null.
            if (!model) return;
            m_currentWeapon = engine::Handle<engine::SceneObject>(&model->Object());
            const Modules::Core::Modules::Scripts::Utils::Layers layers(Object().World());
            Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(&model->Object(), layers.UI_INDEX);
            // This only starts the flight; the trimming below follows in the same callback,
            // without waiting for the model to arrive.
            engine::Tweens(Rt()).MoveLocalTo(*model, m_endPosition, m_duration).SetEase(m_easeFlight);
            RemoteSecondWeapon();
        },
        this);
}

void GifBonusEffect::RemoteSecondWeapon() {
    engine::Transform* model = CurrentWeapon();
    if (!model) return;
    // Works on its own copy of the list, as children are destroyed while it is being walked.
    const std::vector<engine::Transform*> children = model->Children();
    for (engine::Transform* child : children) {
        if (!child->Object().GetComponent<WeaponController>()) continue;
        // The first child with a WeaponController is kept and set to the model's origin without
        // rotation; later ones are destroyed. From the children weapon, weapon, shield, the first
        // stays, the second goes here and the shield goes in the loop below.
        if (!m_currentWeaponSword.Get()) {
            child->SetLocalPosition(engine::Vec3(0.0f));
            child->SetLocalRotation(engine::math::Identity());
            m_currentWeaponSword = engine::Handle<engine::SceneObject>(&child->Object());
        } else if (&child->Object() != m_currentWeaponSword.Get()) {
            engine::Destroy(&child->Object());
        }
    }
    for (engine::Transform* child : children)
        if (child->Object().GetComponent<ShieldController>()) engine::Destroy(&child->Object());
}

}  // namespace UI::Widgets
