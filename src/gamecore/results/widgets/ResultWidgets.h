#pragma once
// The three small widgets of every result panel: the title (won or lost art), the level number and the
// library next button; with the data records the first two read from the level's SessionArgs.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Button;
class LocalizedText;
class SceneObject;
}  // namespace engine
namespace Korvo::Core::UI {
class UIManager;
}

namespace Korvo::ResultScreen::UI::Widgets {

using Korvo::Core::Ui::Widgets::UiAnimatedWidget;
using Korvo::Core::UI::UIPanelDataPtr;

class ResultTitleWidgetData : public Korvo::Core::UI::UIPanelData {
public:
    bool IsWin = false;
    static void Describe(engine::TypeBuilder<ResultTitleWidgetData>& t);
};

class ResultLevelWidgetData : public Korvo::Core::UI::UIPanelData {
public:
    int LevelNumber = 0;
    static void Describe(engine::TypeBuilder<ResultLevelWidgetData>& t);
};

/// The win group is on exactly for a won level, the lose group exactly for a lost one.
class ResultTitleWidget final : public UiAnimatedWidget<ResultTitleWidgetData> {
public:
    void ShowWidget(UIPanelDataPtr data = nullptr, bool immediate = false) override;
    static void Describe(engine::TypeBuilder<ResultTitleWidget>& t);

private:
    engine::Handle<engine::SceneObject> m_winGroupRect;
    engine::Handle<engine::SceneObject> m_loseGroupRect;
};

/// Sets the parameter "level_number" of its localised text to the level number.
class ResultLevelWidget final : public UiAnimatedWidget<ResultLevelWidgetData> {
public:
    static constexpr const char* kLevelNumberParameter = "level_number";

    void ShowWidget(UIPanelDataPtr data = nullptr, bool immediate = false) override;
    static void Describe(engine::TypeBuilder<ResultLevelWidget>& t);

private:
    engine::Handle<engine::LocalizedText> m_levelText;
};

/// Its button hides the result panel (when it is shown); what follows is the result-screen sequence's choice.
class ResultNextButtonWidget : public UiAnimatedWidget<> {
public:
    /// The base show, then the button listens to its clicks.
    void ShowWidget(UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Stops listening, then the base hide.
    void HideWidget(bool immediate = false) override;
    /// Stops listening; asks the panel manager to hide the result panel when it is shown.
    virtual void OnNextButtonClicked();

    static void Describe(engine::TypeBuilder<ResultNextButtonWidget>& t);

protected:
    engine::Handle<Korvo::Core::UI::UIManager> UiManager;  // injected

private:
    void RemoveListener();

    engine::Handle<engine::Button> m_nextButton;
    engine::ListenerToken m_listener = 0;
};

}  // namespace Korvo::ResultScreen::UI::Widgets
