#pragma once
// The random pick on a weapon button of the in-level weapon choice: the button creates it from its template,
// hands it the weapon set the level already chose, and the pick either flickers random weapon icons in one
// window (style OneWindow) or spins a reel to the chosen set's icon (style Roulette); then it removes itself.
// A button that is not locked removes it on its first frame without animating.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "meta/shop/random/RandomPicks.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}
class WeaponSetShopItemConfig;

namespace UI::Widgets {

/// What the pick reads of the weapon button that hosts it (the in-level weapon choice's button implements it).
class IRandomPickButton {
public:
    virtual ~IRandomPickButton() = default;
    /// The slot shows a random pick.
    virtual bool UseRandom() const = 0;
    /// The slot is still locked (the pick animates only then).
    virtual bool IsLocked() const = 0;
    /// The game's tuning: the pick's style and times; null for the defaults.
    virtual ::Configs::GameConfig* GameConfig() const = 0;
};

class AnimationSelectRandomItem final : public engine::Component {
public:
    AnimationSelectRandomItem();

    /// Stores the button and the chosen set; the button calls it right after creating the component. The button
    /// must outlive the pick or destroy it first (the pick lives on the button's own object).
    void SetupUseRandom(IRandomPickButton* button, const WeaponSetShopItemConfig* config);
    /// Kills the reel tween, if any.
    void TryDisableTween();

    /// Seconds between two flicker sprites (end / pool count) and the flicker's end; 0 before the first frame.
    float Step() const { return m_step; }
    float EndTimeAnimation() const { return m_endTimeAnimation; }

    static void Describe(engine::TypeBuilder<AnimationSelectRandomItem>& t);

protected:
    void Start() override;

private:
    std::string SelectRandomSprite();
    engine::Routine FlickerRoutine();
    void RunReel();
    void DestroySelf();

    engine::Handle<engine::Image> m_background;
    engine::Handle<engine::Image> m_panelShowWeaponSprites;
    engine::Handle<engine::Image> m_iconRandom;
    engine::Handle<engine::Image> m_lockPanel;
    std::vector<std::string> m_weaponSprites;
    std::vector<engine::Handle<engine::Image>> m_randomImageWeapons;
    engine::Handle<engine::Image> m_currentImageWeapons;
    engine::Handle<engine::SceneObject> m_rouletteContent;
    float m_endYPosition = 0.0f;

    Korvo::Modules::Shop::Random::SpritePool m_allWeaponSprites;
    float m_timer = 0.0f;
    float m_step = 0.0f;
    float m_endTimeAnimation = 0.0f;
    engine::Tween m_animationRoulette;
    IRandomPickButton* m_weaponSelectButton = nullptr;
    const WeaponSetShopItemConfig* m_weaponSetShopItemConfig = nullptr;
    Korvo::Modules::Shop::Random::IRandomSource* m_random = nullptr;  // injected when bound
};

}  // namespace UI::Widgets
