#pragma once
// The base of everything the UI draws and hit-tests: a colour and a raycast-target flag on a RectTransform.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class RectTransform;

/// A bare Graphic draws nothing but still takes hits over its rect (an invisible touch blocker). Derived
/// graphics describe what they draw through AppendDrawItems. Adding one adds a RectTransform when the object
/// has none.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    /// Straight-alpha tint; default opaque white.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);
    /// Takes hits (blocks what lies behind) when true; default true.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    RectTransform* GetRectTransform() const;

    /// Adds this graphic's draw items to `out` (none for a bare Graphic).
    virtual void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// An item of `kind` with the context's corners, canvas and the colour with the groups' alpha applied.
    UiDrawItem MakeItem(const UiDrawContext& context, UiDrawKind kind) const;

    Color m_color{1.0f};
    bool m_raycastTarget = true;

private:
    Handle<RectTransform> m_rect;
};

}  // namespace engine
