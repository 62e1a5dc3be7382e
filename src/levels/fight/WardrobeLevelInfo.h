#pragma once
// The fight level that may end in the wardrobe finale: on the last sub-level of a level whose template holds a
// finale controller, the won fight hands over to the finale (the fight sequence starts it), whose end marks the
// session won. The level also carries the clothes sets of the wardrobe widget's roulettes and hands the
// finale's photo to the result screens.
#include <vector>

#include "engine/core/Handle.h"
#include "levels/fight/FightLevelInfo.h"
#include "meta/shop/random/RandomProbabilityItem.h"


namespace Mono::CustomLevels {

class FinalWardrobeController;

class WardrobeLevelInfo : public FightLevelInfo {
public:
    using RandomProbabilityItemSet = ::UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItemSet;

    /// The fight level's initialize; then, on the level's last sub-level, the finale armed (Init and
    /// EventFinalFinished); the finale hidden whenever there is one; this level the current one.
    void Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) override;
    /// The finale's Dispose, then the fight level's de-initialize.
    void DeInitialize() override;
    /// The finale is over: EventFinalFinished unsubscribed and the session marked won.
    virtual void OnFinalFinished();
    /// Coins the sub-level adds to the result.
    int AddedLevelCoins() const override { return m_addedLevelCoins; }

    /// True for the game event's levels: their wardrobe saves no outfit.
    virtual bool IsEventLevel() const { return false; }

    bool IsDisableStars() const { return m_isDisableStars; }
    const std::vector<RandomProbabilityItemSet>& RandomProbabilityItemSets() const { return m_randomProbabilityItemSets; }
    /// The finale; null when the template has none.
    FinalWardrobeController* FinalWardrobe() const { return m_finalWardrobeController.Get(); }
    /// True while the finale is armed (the last sub-level with a finale).
    bool IsFinalArmed() const { return m_finalFinishedToken != 0; }
    /// True when the profile's sub-level is the last of its level in the level config read last.
    bool IsLastSubLevel() const;

    static void Describe(engine::TypeBuilder<WardrobeLevelInfo>& t);

    engine::Handle<FinalWardrobeController> m_finalWardrobeController;
    bool m_isDisableStars = false;
    std::vector<RandomProbabilityItemSet> m_randomProbabilityItemSets;  ///< set i feeds roulette i
    int m_addedLevelCoins = 0;

protected:
    void OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args) override;
    // The wardrobe level itself has no road of its own: the ordinary fight sub-level derived from it walks,
    // fights and decides.
    void ShowLevelResult(bool, float, float, std::vector<Mono::Person::PersonBase*>) override {}
    void StartPersonsReposition() override {}

private:
    void UnsubscribeFinal();

    engine::ListenerToken m_finalFinishedToken = 0;
};

}  // namespace Mono::CustomLevels
