#pragma once
// Installers: the three kinds of objects that add bindings to a container.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Container;

/// An installer written in code.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

/// A configuration asset that installs bindings. Order() is for whoever sorts lists of them (lower first).
class ConfigInstaller {
public:
    virtual ~ConfigInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
    /// Default 0.
    virtual int Order() const { return 0; }

    static void Describe(TypeBuilder<ConfigInstaller>& t);
};

/// A component on a template that installs bindings (into a TemplateContext's container, or into the project
/// container when listed there). It is injected from that container before InstallBindings runs.
class InstallerComponent : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
    /// Default 0; a TemplateContext runs its installers in ascending order.
    virtual int Order() const { return 0; }

    static void Describe(TypeBuilder<InstallerComponent>& t);
};

}  // namespace engine
