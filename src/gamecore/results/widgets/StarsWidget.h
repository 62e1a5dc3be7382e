#pragma once
// The row of stars of a result panel: as many stars as the data says, the first few lit (one after another,
// or at once), the rest left unlit. ViewElement switches between an active and an inactive group of objects;
// UIStarElement is one star, lit through its animator.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Animator;
class Routine;
class SceneObject;
}  // namespace engine
namespace Korvo::Core::Ui::Scripts::Extensions {
class UICurveLayoutGroup;
}

namespace Korvo::ResultScreen::UI::Widgets {

class StarsWidgetData : public Korvo::Core::UI::UIPanelData {
public:
    int AllStarsCount = 0;     ///< stars in the row
    int ActiveStarsCount = 0;  ///< stars lit
    bool IsAnimate = false;    ///< light them one after another

    static void Describe(engine::TypeBuilder<StarsWidgetData>& t);
};

class ViewElement : public engine::Component {
public:
    /// Whether the first active object is switched on (false without one).
    bool IsActive() const;
    /// Switches the active objects to `value` and the inactive ones to its opposite.
    void SetIsActive(bool value);

    static void Describe(engine::TypeBuilder<ViewElement>& t);

private:
    std::vector<engine::Handle<engine::SceneObject>> m_activeObjects;
    std::vector<engine::Handle<engine::SceneObject>> m_inactiveObjects;
};

class UIStarElement final : public ViewElement {
public:
    static constexpr const char* kShow = "show";
    static constexpr const char* kShowForce = "showForce";
    static constexpr const char* kHideForce = "hideForce";

    /// Sets "show" at once for a delay of 0 or less; otherwise (re)starts a wait of `delay` scaled seconds.
    void Show(float delay);
    /// Lit at once, without the lighting animation.
    void ShowForce();
    void HideForce();
    /// True while a delayed show waits.
    bool HasPendingShow() const { return static_cast<bool>(m_showRoutine); }

    /// The animator keeps its state while the star is switched off.
    void Awake() override;

    static void Describe(engine::TypeBuilder<UIStarElement>& t);

private:
    engine::Routine ShowRoutine(float delay);
    void SetTrigger(const char* trigger);

    engine::Handle<engine::Animator> m_starAnimator;
    engine::RoutineHandle m_showRoutine;
};

class StarsWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<StarsWidgetData> {
public:
    /// The typed base show, then the row (see the top of this file).
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The stars of the row's active children, in child order.
    std::vector<UIStarElement*> Stars() const;

    static void Describe(engine::TypeBuilder<StarsWidget>& t);

private:
    engine::Handle<Korvo::Core::Ui::Scripts::Extensions::UICurveLayoutGroup> m_uiCurveLayoutGroup;
    float m_animationStarsDelay = 0.5f;  ///< seconds before the first star lights
    float m_animationStarDelay = 0.2f;   ///< seconds between two stars
};

}  // namespace Korvo::ResultScreen::UI::Widgets
