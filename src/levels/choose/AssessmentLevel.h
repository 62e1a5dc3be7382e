#pragma once
// The stage that ends a choose-person level: the chosen person steps onto it, the star bar fills to the stars
// its clothes are worth, and the person wins when they reach the level's threshold (equality wins). Then the
// reactions play (emojis, the audience, the person's own animation, confetti on a win) and, 3 s of game time
// later, the result goes to the level. The win is decided once every piece the person was given has arrived
// (a piece still loading would be missing from the count) and taken again at the end of the bar.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "levels/choose/LevelTasks.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
namespace Korvo::ResultScreen::UI::Widgets {
class CustomAccuracyData;
}
namespace ZORIDE {
class AdManager;
class CallActivity;
}  // namespace ZORIDE
namespace ProjectAssets::Scripts::Mono {
class EmojiController;
class PersonController;
}  // namespace ProjectAssets::Scripts::Mono

namespace ProjectAssets::Scripts::Mono::AssessmentLevel {

class AssessmentLevel final : public engine::Component {
public:
    /// Seconds of game time from the transition to OnInitUIAssessmentLevel.
    static constexpr float kInitUiDelay = 0.5f;
    /// Seconds of real time from the end of the bar to the "activity_fail" placement.
    static constexpr float kFailAdDelay = 1.5f;
    /// Seconds of game time from the reactions to OnApplyAssessmentLevelResult.
    static constexpr float kResultDelay = 3.0f;
    static constexpr const char* kFailPlacement = "activity_fail";
    static constexpr const char* kPositive = "positive";
    static constexpr const char* kNegative = "negative";

    engine::ListenerList<> OnInitUIAssessmentLevel;
    engine::ListenerList<> OnPlayConfetti;
    engine::ListenerList<bool> OnApplyAssessmentLevelResult;

    /// Stores the four values, then TransitionAssessmentLevel().
    void Init(PersonController* selectedPersonController, int numberStarsToWin, int maxNumberClothingStars,
              LevelTasks task);
    void SetSelection(PersonController* selectedPersonController, int numberStarsToWin, int maxNumberClothingStars,
                      LevelTasks task);
    /// The person goes to the stage point and looks at its clothes; the win is decided (once its clothes have
    /// all arrived); 0.5 s later, and not before that decision, OnInitUIAssessmentLevel. Once per selection.
    void TransitionAssessmentLevel();
    /// The star bar's data: 0 to 1, animated, the person's stars and the threshold.
    std::shared_ptr<Korvo::ResultScreen::UI::Widgets::CustomAccuracyData> SetupAccuracyData() const;
    /// The end of the bar: the forced placement (host flag off), emojis, audience, the person's reaction,
    /// confetti on a win, and 3 s later OnApplyAssessmentLevelResult. Only the first call acts.
    void EndAssessmentLevel();

    bool IsWin() const { return m_isWin; }
    /// True once the person's clothes have all arrived and the win is known.
    bool IsDecided() const { return m_isDecided; }
    /// True once EndAssessmentLevel has acted.
    bool IsEnded() const { return m_ended; }
    PersonController* SelectedPerson() const { return m_selectedPersonController.Get(); }

    static void Describe(engine::TypeBuilder<AssessmentLevel>& t);

    engine::Handle<engine::SceneObject> m_personSpawnParent;
    std::vector<engine::Handle<EmojiController>> m_emojiController;
    std::vector<engine::Handle<engine::Animator>> m_othersPersonAnimator;
    engine::Handle<PersonController> m_selectedPersonController;
    int m_numberStarsToWin = 5;
    int m_maxNumberClothingStars = 10;  ///< kept; the decision does not use it
    LevelTasks m_task = LevelTasks::Office;
    bool m_isWin = false;

private:
    void Decide();
    void TryRaiseInitUi();
    void PlayEmoji();
    void PlayPersonAnimation();

    bool m_isDecided = false;
    bool m_initUiDue = false;   // the 0.5 s have passed
    bool m_initUiRaised = false;
    bool m_transitioned = false;
    bool m_ended = false;
    engine::ListenerToken m_clothesToken = 0;
    ZORIDE::CallActivity* m_callActivity = nullptr;  // injected when bound
    ZORIDE::AdManager* m_adManager = nullptr;        // injected when bound
};

}  // namespace ProjectAssets::Scripts::Mono::AssessmentLevel
