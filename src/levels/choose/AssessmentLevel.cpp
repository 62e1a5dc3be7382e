/*
 * Judges a dressed person by its star count and stages the outcome. The transition moves the
 * person, listens for clothes still on their way and starts a short timer; the UI event fires once
 * both the timer and the decision are done. ChoosePersonLevelInfo answers that event by showing
 * the star bar, whose end calls EndAssessmentLevel to count again, play the reactions and report
 * the result after a delay. One-shot flags guard the transition, the UI event and the end.
 */
#include "levels/choose/AssessmentLevel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fighters/choose/PersonController.h"
#include "fighters/props/EmojiController.h"
#include "gamecore/results/widgets/AccuracyWidget.h"
#include "publisher/ads/AdManager.h"
#include "publisher/host/CallActivity.h"

namespace ProjectAssets::Scripts::Mono::AssessmentLevel {

void AssessmentLevel::Describe(engine::TypeBuilder<AssessmentLevel>& t) {
    t.Name("ProjectAssets.Scripts.Mono.AssessmentLevel.AssessmentLevel").Base<engine::Component>();
    // The selected person is not registered here: it reaches the component through SetSelection.
    t.Field("m_personSpawnParent", &AssessmentLevel::m_personSpawnParent);
    t.Field("m_emojiController", &AssessmentLevel::m_emojiController);
    t.Field("m_othersPersonAnimator", &AssessmentLevel::m_othersPersonAnimator);
    t.Field("m_numberStarsToWin", &AssessmentLevel::m_numberStarsToWin);
    t.Field("m_maxNumberClothingStars", &AssessmentLevel::m_maxNumberClothingStars);
    t.Field("m_task", &AssessmentLevel::m_task);
    t.Field("m_isWin", &AssessmentLevel::m_isWin);
    t.InjectOptional(&AssessmentLevel::m_callActivity);
    t.InjectOptional(&AssessmentLevel::m_adManager);
}

void AssessmentLevel::Init(PersonController* selectedPersonController, int numberStarsToWin,
                           int maxNumberClothingStars, LevelTasks task) {
    SetSelection(selectedPersonController, numberStarsToWin, maxNumberClothingStars, task);
    TransitionAssessmentLevel();
}

void AssessmentLevel::SetSelection(PersonController* selectedPersonController, int numberStarsToWin,
                                   int maxNumberClothingStars, LevelTasks task) {
    m_selectedPersonController = engine::Handle<PersonController>(selectedPersonController);
    m_numberStarsToWin = numberStarsToWin;
    m_maxNumberClothingStars = maxNumberClothingStars;
    m_task = task;
}

void AssessmentLevel::TransitionAssessmentLevel() {
    // Nothing resets this flag, so the selection must be stored before the first call; a later
    // SetSelection does not start a second transition.
    if (m_transitioned) return;
    m_transitioned = true;
    PersonController* person = m_selectedPersonController.Get();
    if (person) {
        if (engine::SceneObject* stage = m_personSpawnParent.Get()) {
            person->GetTransform().SetParent(&stage->GetTransform(), false);
            // The local pose is cleared after the reparenting, so the person stands on the stage
            // point and faces its way, whatever pose it had before.
            person->GetTransform().SetLocalPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        person->PlayLookClothsAnimation();
        // Reports matter only while pieces are pending; with none pending, the direct Decide()
        // below settles the win at once.
        if (person->PendingClothesCount() > 0)
            m_clothesToken = person->EventClothingReported.AddListener([this] { Decide(); }, this);
    }
    // Returns without a decision while pieces are pending; the listener then tries again at each
    // report.
    Decide();
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(kInitUiDelay)
        .AppendCallback([this] {
            // The timer and the decision can finish in either order. Both call TryRaiseInitUi, and
            // the later of the two raises the event.
            m_initUiDue = true;
            TryRaiseInitUi();
        })
        .SetTarget(this);
}

void AssessmentLevel::Decide() {
    PersonController* person = m_selectedPersonController.Get();
    if (person && person->PendingClothesCount() > 0) return;
    const int stars = person ? person->NumberClothingStars() : 0;
    // With a threshold of 5, 5 stars win and 4 lose; without a person the count is 0.
    m_isWin = stars >= m_numberStarsToWin;
    // Once decided, further reports must not run the decision again.
    if (person && m_clothesToken) {
        person->EventClothingReported.RemoveListener(m_clothesToken);
        m_clothesToken = 0;
    }
    m_isDecided = true;
    engine::log::Info("AssessmentLevel: " + std::to_string(stars) + " star(s) against " +
                      std::to_string(m_numberStarsToWin) + (m_isWin ? ": a win" : ": a loss"));
    TryRaiseInitUi();
}

void AssessmentLevel::TryRaiseInitUi() {
    if (!m_initUiDue || !m_isDecided || m_initUiRaised) return;
    m_initUiRaised = true;
    OnInitUIAssessmentLevel.Invoke();
}

std::shared_ptr<Korvo::ResultScreen::UI::Widgets::CustomAccuracyData> AssessmentLevel::SetupAccuracyData() const {
    auto data = std::make_shared<Korvo::ResultScreen::UI::Widgets::CustomAccuracyData>();
    data->StartProgress = 0.0f;
    data->MaxProgress = 1.0f;
    data->IsAnimate = true;
    // The count is read at the time of the call, so pieces that have not arrived by then are
    // missing from the bar.
    const PersonController* person = m_selectedPersonController.Get();
    data->EndPointsCount = person ? person->NumberClothingStars() : 0;
    data->NumberStarsToWin = m_numberStarsToWin;
    return data;
}

void AssessmentLevel::EndAssessmentLevel() {
    // The bar's end and the level's timeout can both call this; the reactions and the result must
    // come once.
    if (m_ended) return;
    m_ended = true;
    // The bar's end is the last word: whatever has arrived by now counts.
    if (PersonController* person = m_selectedPersonController.Get()) {
        // Without this a late piece could run Decide and change m_isWin after the reactions have
        // played.
        if (m_clothesToken) person->EventClothingReported.RemoveListener(m_clothesToken);
        m_clothesToken = 0;
        m_isWin = person->NumberClothingStars() >= m_numberStarsToWin;
    } else {
        m_isWin = false;
    }
    m_isDecided = true;

    if (m_callActivity && !m_callActivity->GetDrivingAd()) {
        // Runs on unscaled time, so slowed or stopped game time does not hold it back, unlike the
        // result delay below.
        engine::Tweens(Rt())
            .NewSequence()
            .AppendInterval(kFailAdDelay)
            .AppendCallback([this] {
                if (m_adManager) m_adManager->OpenAd(m_adManager->GetAdName(kFailPlacement));
            })
            .SetUnscaled(true)
            .SetTarget(this);
    }
    PlayEmoji();
    PlayPersonAnimation();
    if (PersonController* person = m_selectedPersonController.Get()) {
        if (!m_isWin)
            person->PlayCryingAnimation();
        else if (m_task == LevelTasks::Party)
            person->PlayDanceAnimation();
        else
            person->PlayExcitedAnimation();
    }
    if (m_isWin) OnPlayConfetti.Invoke();
    // Copied now, so the result reported after the delay matches the reactions shown, even if the
    // public m_isWin changes meanwhile.
    const bool isWin = m_isWin;
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(kResultDelay)
        .AppendCallback([this, isWin] { OnApplyAssessmentLevelResult.Invoke(isWin); })
        .SetTarget(this);
}

void AssessmentLevel::PlayEmoji() {
    for (const auto& handle : m_emojiController) {
        EmojiController* emoji = handle.Get();
        if (!emoji) continue;
        if (m_isWin)
            emoji->PlayPositiveEmoji();
        else
            emoji->PlayNegativeEmoji();
    }
}

void AssessmentLevel::PlayPersonAnimation() {
    for (const auto& handle : m_othersPersonAnimator)
        if (engine::Animator* audience = handle.Get()) audience->SetTrigger(m_isWin ? kPositive : kNegative);
}

}  // namespace ProjectAssets::Scripts::Mono::AssessmentLevel
