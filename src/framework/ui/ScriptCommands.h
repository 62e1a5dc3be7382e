#pragma once
// Script commands of the framework's panels: show, hide and wait for panels by class, the popups, the loading
// overlay and the transition curtain.
namespace engine {
class ScriptRunner;
}

namespace Korvo::Core {

/// Adds (replacing commands of the same name):
///   show-panel CLASS                         shows the panel of that class (its full name) without data
///   hide-panel CLASS                         hides it
///   wait-panel CLASS [MAX_FRAMES]            until the panel of that class is registered and in state Show
///   wait-no-panel CLASS [MAX_FRAMES]         until no panel of that class is registered
///   show-popup confirm MESSAGE [BUTTON]      a confirm popup; BUTTON is None, Ok, No, Confirm or Exit
///   show-popup dialogue MESSAGE [CONFIRM [DECLINE]]
///   show-popup notification MESSAGE
///   hide-loading [MAX_FRAMES]                waits until the loading overlay may hide, then hides it
///   set-curtain open|close                   opens or closes the transition curtain (showing it when needed)
///   wait-curtain open|closed [MAX_FRAMES]    until the curtain's open or close animation has ended
/// The panel manager and the loading awaiter come from the runtime's project container.
void RegisterFrameworkScriptCommands(engine::ScriptRunner& runner);

}  // namespace Korvo::Core
