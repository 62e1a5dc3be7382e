#pragma once
// Animator properties of UI objects for panel and widget clips.
namespace engine {
class Runtime;
}

namespace Korvo::Core::UI {

/// Registers "CanvasGroup.alpha", "RectTransform.anchoredPosition.x" and "RectTransform.anchoredPosition.y"
/// with the animator property registry of `runtime` (BindFrameworkServices does). Idempotent.
void RegisterUIAnimProperties(engine::Runtime& runtime);

}  // namespace Korvo::Core::UI
