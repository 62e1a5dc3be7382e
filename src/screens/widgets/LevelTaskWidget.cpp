/*
 * Reveals a level's task in steps: the title is typed out, then the task text appears, the curtain
 * trigger is set, and the stars come on. ShowWidget resets the visible parts and starts TypeTitle,
 * a coroutine that does the timed steps and raises the finish event last. The two Setup methods
 * only fill in texts and leave visibility and timing alone, so they do not disturb a running
 * reveal.
 */
#include "screens/widgets/LevelTaskWidget.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/platform/LocalizedText.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Text.h"

namespace ProjectAssets::Scripts::UI::Widgets {

namespace {

/// The text cut into its characters (UTF-8 sequences kept whole, so a translated title never shows half a letter).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        // Where char is signed, a byte such as 0xC3 would be negative and pass the test below as
        // ASCII; the cast prevents that.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is
        // 0xE, so three. A byte that fits no pattern counts as one, so the loop still moves on.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the text gives a shorter last piece. The length stays
        // at least 1 because i is below the size.
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

void SetActive(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void LevelTaskWidget::Describe(engine::TypeBuilder<LevelTaskWidget>& t) {
    t.Name("ProjectAssets.Scripts.UI.Widgets.LevelTaskWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_title", &LevelTaskWidget::m_title);
    t.Field("m_levelTask", &LevelTaskWidget::m_levelTask);
    t.Field("m_numberClothingStars", &LevelTaskWidget::m_numberClothingStars);
    t.Field("m_stars", &LevelTaskWidget::m_stars);
    t.Field("m_curtaAnimation", &LevelTaskWidget::m_curtaAnimation);
    t.Field("m_colorTextTask", &LevelTaskWidget::m_colorTextTask);
    t.Field("m_delay", &LevelTaskWidget::m_delay);
}

void LevelTaskWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    SetActive(m_stars.Get(), false);
    if (engine::Text* task = m_levelTask.Get()) task->Object().SetActive(false);
    engine::Text* title = m_title.Get();
    // The label's first text serves as the translation key and is kept, because typing overwrites
    // the label; on a second show it would hold the finished title instead.
    if (title && m_titleTerm.empty()) m_titleTerm = title->GetText();
    const std::optional<std::string> translated = Rt().Get<engine::Localization>().GetTranslation(m_titleTerm);
    // A key without a translation is shown as it stands.
    m_titleText = translated ? *translated : m_titleTerm;
    if (title) title->SetText("");
    // A routine left from an earlier show would append its letters to the same title.
    StopRoutine(&m_routine);
    m_routine = StartRoutine(TypeTitle());
}

engine::Routine LevelTaskWidget::TypeTitle() {
    // The pieces are a separate list that lives as long as the loop, so a change to m_titleText
    // during the waits does not affect it.
    for (const std::string& character : Characters(m_titleText)) {
        // The label is fetched again for each letter since it may go during a wait. The wait
        // follows the last letter too: five letters take five delays before the task appears.
        if (engine::Text* title = m_title.Get()) title->SetText(title->GetText() + character);
        co_await engine::WaitSeconds{m_delay};
    }
    if (engine::Text* task = m_levelTask.Get()) task->Object().SetActive(true);
    co_await engine::WaitSeconds{kStepSeconds};
    if (engine::Animator* curtain = m_curtaAnimation.Get()) curtain->SetTrigger(kCurtainUpClip);
    co_await engine::WaitSeconds{kStepSeconds};
    SetActive(m_stars.Get(), true);
    // Comes last, so listeners find the stars already on; a routine stopped by a new show never
    // gets here.
    OnFinishCurtainUpAnimation.Invoke();
}

void LevelTaskWidget::SetupTextLevelTask(const std::string& text) {
    engine::Text* task = m_levelTask.Get();
    if (!task) return;
    if (auto* parameters = task->Object().GetComponent<engine::LocalizedText>())
        parameters->SetParameterValue("level_task", text, false);
    // Set whether or not the label has a LocalizedText, and after its parameter, so the label ends
    // up with exactly this text.
    task->SetText(text);
    task->SetColor(m_colorTextTask);
}

void LevelTaskWidget::SetupNumberClothingStars(int count) {
    if (engine::Text* stars = m_numberClothingStars.Get()) stars->SetText(engine::Format("{0}", count));
}

}  // namespace ProjectAssets::Scripts::UI::Widgets
