#pragma once
// The game's fortune-wheel sectors: CustomWheelItem holds a sector's prize, weight, forced step and chance range,
// grants the prize once and colours itself by its place on the wheel; CustomCoinsItem is its one view, showing a
// coin amount or a weapon set's or skin's wheel icon, the won mark and the win effect.
#include <string>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
class SceneObject;
class Transform;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Rewards {
class GetReward;
class RewardConfig;
class RewardsResourcesManager;
}  // namespace Modules::Core::Modules::Scripts::Rewards
namespace Modules::Core::Adapters {
class ParticleEffect;
}

namespace ProjectAssets::Scripts::Mono::FortuneWheel {

/// What a sector holds (CustomFortuneWheelPanel::TypeItem). The names of Weapon and Skin are also the ids of
/// the two placeholder gifts.
enum class TypeItem : int { None = 0, Coin = 1, Weapon = 2, Skin = 3 };

class CustomWheelItem : public engine::Component {
public:
    struct ColorSchema {
        engine::Color background{1.0f};
        engine::Color check{1.0f};
        std::string customBackgroundSprite;  ///< empty: the template's sprite stays

        static void Describe(engine::TypeBuilder<ColorSchema>& t);
    };

    /// Clear, then the config, step and weight. The kind is the view's business.
    virtual void Initialize(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* config, float weight,
                            int wheelStep, TypeItem kind);
    /// Not applied any more.
    virtual void Clear();
    virtual void UpdateItem() {}
    virtual void ShowFX() {}
    /// Grants the prize through the reward granter once; later calls do nothing.
    virtual void Apply();
    /// Applied without granting: for a prize another path has granted already.
    void MarkApplied() { m_applied = true; }

    /// The scheme at index mod count colours the background (and takes its sprite when it has one) and the won
    /// mark. Without schemes the template's colours stay.
    void ApplyColors(int index);
    void SetChances(float min, float max) {
        m_chanceMin = min;
        m_chanceMax = max;
    }
    bool IsForceItem(int step) const { return step == m_wheelStep; }
    /// An ordinary sector (step 0) whose range holds `chance`, both ends included.
    bool IsTargetItem(float chance) const {
        return m_wheelStep == 0 && m_chanceMin <= chance && chance <= m_chanceMax;
    }

    ::Modules::Core::Modules::Scripts::Rewards::GetReward* GetReward() const { return m_getReward.Get(); }
    const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* GiftConfig() const { return m_config; }
    int WheelStep() const { return m_wheelStep; }
    float Weight = 0.0f;
    bool Applied() const { return m_applied; }
    float ChanceMin() const { return m_chanceMin; }
    float ChanceMax() const { return m_chanceMax; }

    static void Describe(engine::TypeBuilder<CustomWheelItem>& t);

protected:
    engine::Handle<::Modules::Core::Modules::Scripts::Rewards::GetReward> m_getReward;
    std::vector<ColorSchema> m_colors;
    engine::Handle<engine::Image> m_backgroundImage;
    engine::Handle<engine::Image> m_checkImage;
    bool m_applied = false;
    const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* m_config = nullptr;
    float m_chanceMin = 0.0f;
    float m_chanceMax = 0.0f;
    int m_wheelStep = 0;
};

class CustomCoinsItem final : public CustomWheelItem {
public:
    /// By kind: a skin or weapon set shows its wheel icon without an amount; coins show "+amount" and the coins'
    /// small icon. A config of the wrong class for its kind logs an error and shows as coins when it is coins,
    /// else as an empty sector.
    void Initialize(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* config, float weight,
                    int wheelStep, TypeItem kind) override;
    void Clear() override;
    /// Once applied: amount and icon off, the won mark on, the effects stopped.
    void UpdateItem() override;
    /// The explode effect, then the shine effect m_delayBetweenEffects seconds later.
    void ShowFX() override;

    /// The amount label's text ("+100"); empty when hidden.
    std::string AmountText() const;
    /// The icon's sprite.
    std::string IconSprite() const;

    static void Describe(engine::TypeBuilder<CustomCoinsItem>& t);

private:
    void ShowCoins(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* config);
    void ShowIcon(const std::string& sprite);
    void StopEffects();

    engine::Handle<engine::Text> m_amount;
    engine::Handle<engine::Image> m_image;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_explodeEffect;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_shineEffect;
    float m_delayBetweenEffects = 0.2f;
    engine::Handle<engine::SceneObject> m_check;
    engine::Vec3 m_positionWithText{0.0f};
    engine::Vec3 m_positionWithoutText{0.0f};
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_giftsResources = nullptr;  // injected
    engine::Sequence m_fx;
};

}  // namespace ProjectAssets::Scripts::Mono::FortuneWheel
