#pragma once
// Declarations for the authoring tooling, which is not part of the game: a component base class and three
// markers. Nothing in the program derives from, carries or reads them; C++ has no attributes to attach, so the
// markers are plain types that a tool may look for by name.
#include <string>
#include <utility>

#include "engine/scene/Component.h"

namespace Korvo::TechArt::Tools::EditorExtensions::BehaviourExtensions {

/// An empty scene-component base for components with inspector buttons.
class ExtendedBehaviour : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ExtendedBehaviour>& t);
};

/// Marks a class (classes only) whose inspector offers a button that saves its mesh.
struct SaveMeshButtonAttribute {};

/// Marks a class (classes only) whose inspector shows its context-menu entries as buttons.
struct ShowContextMenuButtonsAttribute {};

}  // namespace Korvo::TechArt::Tools::EditorExtensions::BehaviourExtensions

namespace Korvo::TechArt::Tools::EditorExtensions {

/// Marks an inspector property: the tooling calls the named method when the property changes.
class PropertyChangeObserverAttribute {
public:
    explicit PropertyChangeObserverAttribute(std::string changeCallbackMethodName)
        : m_changeCallbackMethodName(std::move(changeCallbackMethodName)) {}

    const std::string& ChangeCallbackMethodName() const { return m_changeCallbackMethodName; }

private:
    std::string m_changeCallbackMethodName;
};

}  // namespace Korvo::TechArt::Tools::EditorExtensions
