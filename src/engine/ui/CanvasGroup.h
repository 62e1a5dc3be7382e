#pragma once
// A canvas group fades, disables and lets touches through a whole UI subtree at once. Groups nest: alpha
// multiplies down the tree, and interactable and blocks-raycasts hold only while every group above allows it.
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class CanvasGroup final : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    /// 0..1, multiplied into every graphic below; default 1. Values outside are clamped.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    /// Buttons, toggles and sliders below respond only while true; default true.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    /// Graphics below take hits only while true; false lets touches through to what lies behind.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

/// The combined effect of the canvas groups on an object and above it.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// This state with one more (enabled) group applied below it.
    CanvasGroupState With(const CanvasGroup& group) const;
};

/// Every active, enabled group on `object` and its parents, combined.
CanvasGroupState GroupStateOf(const SceneObject& object);

}  // namespace engine
