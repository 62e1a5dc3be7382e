#pragma once
// The animated preview of a weapon set's bonus effect: the set's model (trimmed to its first weapon) flies in
// while a row of target swords and shields breaks one after another on a fixed schedule. One play per
// instance is the intended use (the host destroys and re-creates it); a second play starts from a fresh model.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

class BaseHandItem;
class WeaponSetShopItemConfig;

namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}

namespace UI::Widgets {

class GifBonusEffect final : public engine::Component {
public:
    /// Plays the clip once for the set: the model flies in whatever the effect; the targets of the effect show
    /// and break at their times (counted from this call). An effect outside the four known is an error.
    void PlayGifTips(const WeaponSetShopItemConfig& weaponConfig);
    /// Switches the objects of `items` on or off (missing targets skipped).
    static void StaticWeaponController(const std::vector<engine::Handle<BaseHandItem>>& items, bool active);
    /// Keeps the model's first weapon, at the holder's origin, and removes its other weapons and its shields.
    void RemoteSecondWeapon();

    /// The flying model; null before the template loaded.
    engine::Transform* CurrentWeapon() const;

    static void Describe(engine::TypeBuilder<GifBonusEffect>& t);

private:
    void CreateCurrentWeapon(const WeaponSetShopItemConfig& weaponConfig);
    void BreaksAnimation(const std::vector<engine::Handle<BaseHandItem>>& targets);

    std::vector<engine::Handle<BaseHandItem>> m_staticWeaponSword;
    std::vector<engine::Handle<BaseHandItem>> m_staticWeaponShield;
    std::vector<float> m_timeDestroyWeapon;  ///< seconds from the play at which targets 0, 1 and 2 break
    engine::Handle<Modules::Core::Modules::Scripts::UI::UI3DObject> m_3dRootWeapon;
    engine::Vec3 m_endPosition{0.0f};  ///< local position where the flying model stops
    float m_duration = 3.0f;           ///< seconds of the flight
    engine::Ease m_easeFlight = engine::Ease::OutQuad;

    engine::Handle<engine::SceneObject> m_currentWeapon;
    engine::Handle<engine::SceneObject> m_currentWeaponSword;
    int m_play = 0;  // plays started; a load that completes after a newer play began is dropped
};

}  // namespace UI::Widgets
