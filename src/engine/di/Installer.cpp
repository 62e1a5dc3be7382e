/*
 * Registers the type descriptions of the two describable installer kinds; the component kind adds
 * its base.
 */
#include "engine/di/Installer.h"

namespace engine {

void ConfigInstaller::Describe(TypeBuilder<ConfigInstaller>& t) { t.Name("Engine.DI.ConfigInstaller"); }

void InstallerComponent::Describe(TypeBuilder<InstallerComponent>& t) {
    t.Name("Engine.DI.InstallerComponent").Base<Component>();
}

}  // namespace engine
