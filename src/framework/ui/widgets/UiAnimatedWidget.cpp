/*
 * Keeps a widget's shown flag, data record and animator in step as it shows and hides. The typed
 * widget calls the base ShowWidget first, then casts the record to its own class and turns to the
 * throwing helper when the cast fails.
 */
#include "framework/ui/widgets/UiAnimatedWidget.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::Core::Ui::Widgets {

namespace detail {
void ThrowWrongWidgetData(const engine::Component& widget, const ::Korvo::Core::UI::UIPanelData& data,
                          const std::type_info& wanted) {
    // typeid on the reference gives the record's dynamic class; an unregistered class is reported
    // by its raw type name instead.
    const engine::TypeInfo* given = engine::TypeRegistry::Instance().Find(typeid(data));
    const engine::TypeInfo* asked = engine::TypeRegistry::Instance().Find(wanted);
    engine::log::Error("ERROR: " + std::string(widget.Type() ? widget.Type()->FullName() : "UiAnimatedWidget") +
                       " on '" + widget.Object().Name() + "': ShowWidget: data of class " +
                       (given ? given->FullName() : std::string(typeid(data).name())) + " is not a " +
                       (asked ? asked->FullName() : std::string(wanted.name())));
    throw std::bad_cast();
}
}  // namespace detail

void UiAnimatedWidget<void>::Describe(engine::TypeBuilder<UiAnimatedWidget<void>>& t) {
    t.Name("Korvo.Core.Ui.Widgets.UiAnimatedWidget").Base<engine::Component>();
    t.Field("m_uiPanelAnimator", &UiAnimatedWidget<void>::m_uiPanelAnimator);
}

void UiAnimatedWidget<void>::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    m_isShowed.SetValue(true);
    m_baseData = std::move(widgetData);
    m_uiPanelAnimator.PlayShow(immediate);
}

void UiAnimatedWidget<void>::HideWidget(bool immediate) {
    m_uiPanelAnimator.PlayHide(immediate);
    m_baseData.reset();
    // Lowered last, so code reacting to the change finds the hide already started and BaseData
    // null.
    m_isShowed.SetValue(false);
}

}  // namespace Korvo::Core::Ui::Widgets
