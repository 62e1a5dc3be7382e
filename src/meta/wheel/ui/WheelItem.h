#pragma once
// The framework's fortune-wheel sectors: WheelItem holds the prize, weight, forced step and chance range and
// grants the prize once; CoinsItem shows a coin amount, SkinItem a reward's small icon, and CharacterWheelItem
// is a SkinItem kept (switched off) in every sector-template entry.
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

namespace Korvo::Modules::FortuneWheel {

class WheelItem : public engine::Component {
public:
    struct ColorSchema {
        engine::Color background{1.0f};
        engine::Color check{1.0f};
        std::string customBackgroundSprite;

        static void Describe(engine::TypeBuilder<ColorSchema>& t);
    };

    virtual void Initialize(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* config, float weight,
                            int wheelStep);
    virtual void Clear() { m_applied = false; }
    virtual void UpdateItem() {}
    virtual void ShowFX() {}
    /// Grants the prize through the reward granter once.
    virtual void Apply();

    /// The scheme at index mod count: its sprite on the background (when set) and its check colour; the
    /// background keeps its colour. Without schemes nothing changes.
    void ApplyColors(int index);
    void SetChances(float min, float max) {
        m_chanceMin = min;
        m_chanceMax = max;
    }
    bool IsForceItem(int step) const { return step == m_wheelStep; }
    bool IsTargetItem(float chance) const {
        return m_wheelStep == 0 && m_chanceMin <= chance && chance <= m_chanceMax;
    }

    ::Modules::Core::Modules::Scripts::Rewards::GetReward* GetReward() const { return m_getReward.Get(); }
    const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* GiftConfig() const { return m_config; }
    int WheelStep() const { return m_wheelStep; }
    float ChanceMin() const { return m_chanceMin; }
    float ChanceMax() const { return m_chanceMax; }
    bool Applied() const { return m_applied; }
    float Weight = 0.0f;

    static void Describe(engine::TypeBuilder<WheelItem>& t);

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

/// A sector that shows a reward's small icon and (CoinsItem) its coin amount, its won mark and its effect.
class SkinItem : public WheelItem {
public:
    void Initialize(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* config, float weight,
                    int wheelStep) override;
    void Clear() override;
    void UpdateItem() override;
    void ShowFX() override;

    static void Describe(engine::TypeBuilder<SkinItem>& t);

protected:
    void StopEffects();

    engine::Handle<engine::Image> m_image;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_explodeEffect;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_shineEffect;
    float m_delayBetweenEffects = 0.2f;
    engine::Handle<engine::SceneObject> m_check;
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_giftsResources = nullptr;  // injected
    engine::Sequence m_fx;
};

class CoinsItem final : public SkinItem {
public:
    /// The coin value without a sign ("100"); an error and no amount for a gift that is not coins.
    void Initialize(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* config, float weight,
                    int wheelStep) override;
    void UpdateItem() override;
    std::string AmountText() const;

    static void Describe(engine::TypeBuilder<CoinsItem>& t);

private:
    engine::Handle<engine::Text> m_amount;
};

class CharacterWheelItem final : public SkinItem {
public:
    static void Describe(engine::TypeBuilder<CharacterWheelItem>& t);
};

}  // namespace Korvo::Modules::FortuneWheel
