#pragma once
// Animator properties of UI objects for panel and widget clips.
namespace Korvo::Core::UI {

/// Registers "CanvasGroup.alpha", "RectTransform.anchoredPosition.x" and "RectTransform.anchoredPosition.y"
/// with the animator's property registry. Idempotent.
void RegisterUIAnimProperties();

}  // namespace Korvo::Core::UI
