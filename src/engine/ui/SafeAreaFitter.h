#pragma once
// Fits its rect to the screen's safe area (the part not covered by notches and rounded corners).
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class UiSystem;

/// Put it on a full-screen child of a root canvas: its anchors are set to the safe area's share of the screen
/// (with no offset and no extra size), so everything below it stays inside the safe area. It follows changes
/// of the screen size and of the safe area.
class SafeAreaFitter final : public Component {
public:
    static void Describe(TypeBuilder<SafeAreaFitter>& t);

    /// Applies the current safe area now (the UI system also does it before each draw and hit test).
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UiSystem* m_ui = nullptr;
};

}  // namespace engine
