/*
 * Calls TypeOf once for each ready-made UI type and drops the results, since the calls are made
 * for their registering effect. A new type that content refers to by name needs its own line here.
 */
#include "framework/ui/UiKitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/loading/LoadingPanel.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "framework/ui/popups/ConfirmPopupPanel.h"
#include "framework/ui/popups/DialoguePopupPanel.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "framework/ui/transition/TransactPanel.h"
#include "framework/ui/widgets/ButtonWidget.h"
#include "framework/ui/widgets/RaycastPaddingHelper.h"
#include "framework/ui/widgets/UICurveLayoutGroup.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace Korvo::Core::UI {

void RegisterUiKitTypes() {
    using engine::TypeOf;
    TypeOf<Dizo::UI::MessageBoards::LoadingPanel>();
    // The leading :: is needed: inside this namespace a plain Modules would resolve to
    // Korvo::Modules, which is a different namespace.
    TypeOf<::Modules::Core::UI::UILoadingAwaiter>();
    TypeOf<Korvo::TransactScreen::UI::Panels::TransactPanel>();
    TypeOf<Korvo::Modules::Core::UI::MessageBoards::ConfirmPopupPanel>();
    TypeOf<Korvo::Modules::Core::UI::MessageBoards::DialoguePopupPanel>();
    TypeOf<Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel>();
    // Covers the default instantiation only; a widget template with other arguments is a separate
    // type.
    TypeOf<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    TypeOf<Korvo::Core::Ui::Widgets::ButtonWidget>();
    TypeOf<Korvo::Core::Ui::Scripts::Extensions::CurveKeyframe>();
    TypeOf<Korvo::Core::Ui::Scripts::Extensions::UICurveLayoutGroup>();
    TypeOf<RaycastPaddingHelper>();
}

}  // namespace Korvo::Core::UI
