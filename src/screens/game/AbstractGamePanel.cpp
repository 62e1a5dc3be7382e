/*
 * Forwards the shared HUD calls to whichever widgets the template filled in. Each method reads its
 * handle once and makes the call on that pointer, with the widget's default arguments.
 */
#include "screens/game/AbstractGamePanel.h"

#include "engine/core/HandleField.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "screens/widgets/FlashWidget.h"
#include "screens/zones/SublevelsWidget.h"

namespace ProjectAssets::Scripts::UI::Panels {

void AbstractGamePanel::Describe(engine::TypeBuilder<AbstractGamePanel>& t) {
    t.Name("ProjectAssets.Scripts.UI.Panels.AbstractGamePanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_sublevelsWidget", &AbstractGamePanel::m_sublevelsWidget);
    t.Field("m_wardrobeWidget", &AbstractGamePanel::m_wardrobeWidget);
    t.Field("m_flashWidget", &AbstractGamePanel::m_flashWidget);
}

void AbstractGamePanel::ShowWardrobeWidget() {
    if (auto* widget = m_wardrobeWidget.Get()) widget->ShowWidget();
}

void AbstractGamePanel::HideWardrobeWidget() {
    if (auto* widget = m_wardrobeWidget.Get()) widget->HideWidget();
}

// Hiding is one-way here: this class has no call that brings the row back. Derived panels can
// still read it through SublevelsWidget().
void AbstractGamePanel::HideSublevelsWidget() {
    if (auto* widget = m_sublevelsWidget.Get()) widget->HideWidget();
}

void AbstractGamePanel::ShowFlashWidget() {
    if (auto* widget = m_flashWidget.Get()) widget->ShowWidget();
}

}  // namespace ProjectAssets::Scripts::UI::Panels
