#pragma once
// The choose-person level's task title: on show the title types itself out one character at a time, then the
// task text comes on, the curtain rises and the clothing stars appear.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine

namespace ProjectAssets::Scripts::UI::Widgets {

class LevelTaskWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    /// The state of the curtain's animator that holds the rising curtain; its trigger has the same name.
    static constexpr const char* kCurtainUpClip = "CurtainUp";
    /// Seconds of game time from the task text to the curtain, and from the curtain to the stars.
    static constexpr float kStepSeconds = 1.0f;

    /// Raised once the curtain has risen and the stars are on.
    engine::ListenerList<> OnFinishCurtainUpAnimation;

    /// Base show; the stars and the task text off; the title (its template text taken as a localisation term)
    /// types itself out, m_delay seconds after each character; then the task text on, 1 s, the curtain rises,
    /// 1 s, the stars on and OnFinishCurtainUpAnimation. A new show restarts the routine.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;

    /// The task text (and its localisation parameter "level_task") := text, in m_colorTextTask.
    void SetupTextLevelTask(const std::string& text);
    /// The stars text := the count.
    void SetupNumberClothingStars(int count);

    /// The title being typed (the translated term).
    const std::string& TitleText() const { return m_titleText; }

    static void Describe(engine::TypeBuilder<LevelTaskWidget>& t);

private:
    engine::Routine TypeTitle();

    engine::Handle<engine::Text> m_title;
    engine::Handle<engine::Text> m_levelTask;
    engine::Handle<engine::Text> m_numberClothingStars;
    engine::Handle<engine::SceneObject> m_stars;
    engine::Handle<engine::Animator> m_curtaAnimation;  ///< plays the curtain's clip "CurtainUp"
    engine::Color m_colorTextTask{1.0f};
    float m_delay = 0.2f;  ///< seconds of game time after each typed character
    engine::RoutineHandle m_routine;
    std::string m_titleText;
    std::string m_titleTerm;  // the title's template text, read once
};

}  // namespace ProjectAssets::Scripts::UI::Widgets
