#pragma once
// Widgets: animated parts of a panel (a result line, a counter, a button) that show and hide on their own,
// through the panel animator driver but without the panel's delay and state machine.
//
// UiAnimatedWidget<> is the untyped base; UiAnimatedWidget<T> adds a typed data record T.
#include <memory>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "framework/ui/UIPanelAnimator.h"
#include "framework/ui/UIPanelData.h"

namespace Korvo::Core::Ui::Widgets {

template <class T = void>
class UiAnimatedWidget;

namespace detail {
/// Logs the bad widget data record and throws std::bad_cast (a programming error).
[[noreturn]] void ThrowWrongWidgetData(const engine::Component& widget, const ::Korvo::Core::UI::UIPanelData& data,
                                       const std::type_info& wanted);
}  // namespace detail

template <>
class UiAnimatedWidget<void> : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UiAnimatedWidget<void>>& t);

    /// The class of data record the widget needs; nullptr for the base (any record, or none).
    virtual const engine::TypeInfo* RequiredPanelDataType() const { return nullptr; }
    /// IsShowed = true, BaseData = widgetData, and the show animation starts at once (a config delay is not
    /// applied to widgets). Without an animator nothing animates.
    virtual void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false);
    /// The hide animation starts, BaseData = null, IsShowed = false.
    virtual void HideWidget(bool immediate = false);

    /// False until the first ShowWidget; true from then until HideWidget.
    engine::ReadOnlyReactiveProperty<bool> IsShowed() const { return m_isShowed.AsReadOnly(); }
    /// The animator entry of the template.
    const ::Korvo::Core::UI::UIPanelAnimator& PanelAnimator() const { return m_uiPanelAnimator; }

protected:
    /// The record given to the last ShowWidget; null after HideWidget.
    const ::Korvo::Core::UI::UIPanelDataPtr& BaseData() const { return m_baseData; }

    ::Korvo::Core::UI::UIPanelAnimator m_uiPanelAnimator;
    engine::BoolReactiveProperty m_isShowed{false};

private:
    ::Korvo::Core::UI::UIPanelDataPtr m_baseData;
};

/// A widget with a typed record T (derived from UIPanelData and described). A null record leaves Data null; a
/// record of another class is a programming error and throws std::bad_cast. HideWidget keeps Data.
template <class T>
class UiAnimatedWidget : public UiAnimatedWidget<void> {
    static_assert(std::is_base_of_v<::Korvo::Core::UI::UIPanelData, T>,
                  "UiAnimatedWidget<T> needs T derived from UIPanelData");
    static_assert(engine::Described<T>, "UiAnimatedWidget<T> needs a described data class");

public:
    const engine::TypeInfo* RequiredPanelDataType() const override { return &engine::TypeOf<T>(); }

    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override {
        UiAnimatedWidget<void>::ShowWidget(widgetData, immediate);
        if (!widgetData) {
            m_data.reset();
            return;
        }
        auto typed = std::dynamic_pointer_cast<T>(widgetData);
        if (!typed) detail::ThrowWrongWidgetData(*this, *widgetData, typeid(T));
        m_data = std::move(typed);
    }

protected:
    /// The record of the last ShowWidget as a T; kept after HideWidget.
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace Korvo::Core::Ui::Widgets
