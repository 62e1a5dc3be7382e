#pragma once
// A component on a template root that gives the template's copy its own child container.
#include <memory>

#include "engine/di/Container.h"
#include "engine/scene/Component.h"

namespace engine {

/// Put on the root of a template. When a container injects the copy (InjectTree, InstantiateInjected,
/// InstantiateTemplate), this builds a child of that container, injects the InstallerComponents on its own
/// object and runs them (ascending Order(), ties in component order), injects the whole tree from the child
/// container, then starts it. Destroying the component disposes the child container.
class TemplateContext final : public Component {
public:
    TemplateContext();
    ~TemplateContext() override;

    static void Describe(TypeBuilder<TemplateContext>& t);

    /// The child container; nullptr until the tree has been injected through a container (and after OnDestroy).
    Container* GetContainer() const { return m_container.get(); }
    bool IsBuilt() const { return m_built; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Container;
    void Build(Container& parent);

    std::unique_ptr<Container> m_container;
    bool m_built = false;
};

}  // namespace engine
