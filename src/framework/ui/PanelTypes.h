#pragma once
// Registration of the panel system's classes that content names.
namespace Korvo::Core::UI {

/// Registers the panel base, layer, manager, installer, config and panel commands with the type registry and the
/// UI animator properties. Idempotent; part of the framework's registration.
void RegisterPanelTypes();

}  // namespace Korvo::Core::UI
