/*
 * Registers the controls' shared interactable flag and answers whether a control responds now,
 * combining its own flag, its object's state and the canvas groups' state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Name("Engine.UI.Selectable").Base<Component>();
    t.Field("m_interactable", &Selectable::m_interactable);
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsAlive() && IsActiveAndEnabled() && GroupStateOf(Object()).interactable;
}

}  // namespace engine
