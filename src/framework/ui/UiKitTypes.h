#pragma once
// Registration of the ready-made panels, widgets and UI helpers that content names.
namespace Korvo::Core::UI {

/// Registers the loading overlay and its awaiter, the transition curtain, the three popups, the widget base,
/// the framework button widget and the UI helpers with the type registry. Idempotent; part of the framework's
/// registration, after RegisterPanelTypes().
void RegisterUiKitTypes();

}  // namespace Korvo::Core::UI
