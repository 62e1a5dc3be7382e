#pragma once
// The editor's debug shapes without an editor: components that show something in the scene view implement
// IGizmoDrawer, and DrawGizmos has every one of them draw into the runtime's DebugDraw (the window shows it
// over the picture), the selected object's ones also their "while selected" shapes.
namespace engine {
class DebugDraw;
class SceneObject;
class SceneWorld;
}  // namespace engine

namespace Korvo::TechArt::Tools {

class IGizmoDrawer {
public:
    virtual ~IGizmoDrawer() = default;
    /// Shapes shown whenever the scene view draws.
    virtual void OnDrawGizmos(engine::DebugDraw& draw) const { (void)draw; }
    /// Shapes shown only while the component's object is selected.
    virtual void OnDrawGizmosSelected(engine::DebugDraw& draw) const { (void)draw; }
};

/// Every active IGizmoDrawer component in `world` draws its shapes; those on `selected` (may be null) also
/// their selected ones.
void DrawGizmos(engine::SceneWorld& world, engine::DebugDraw& draw, const engine::SceneObject* selected);

}  // namespace Korvo::TechArt::Tools
