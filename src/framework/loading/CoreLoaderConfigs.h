#pragma once
// The framework's configuration installer asset (the built-in resource "CoreLoaderConfigs"): binds itself
// and lists the template-object installers the project container runs last.
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Installer.h"
#include "framework/interfaces/IOrder.h"

namespace engine {
class Runtime;
}

namespace Korvo::Modules::Core::Loading {

class CoreLoaderConfigs final : public engine::ConfigInstaller, public Korvo::Core::Platform::Interfaces::IOrder {
public:
    /// The resource path Load() reads.
    static constexpr const char* kResourcePath = "CoreLoaderConfigs";

    /// The asset from the built-in resources; nullptr (with an error naming the path) when it is missing.
    static CoreLoaderConfigs* Load(engine::Runtime& runtime);

    /// Templates whose root carries a template-object installer.
    const std::vector<engine::AssetRef<engine::TemplateAsset>>& TemplateInstallers() const {
        return m_templateInstallers;
    }

    /// Always -100: first of the configuration installers.
    int Order() const override { return -100; }
    /// Binds this asset as an instance.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<CoreLoaderConfigs>& t);

private:
    std::vector<engine::AssetRef<engine::TemplateAsset>> m_templateInstallers;
};

}  // namespace Korvo::Modules::Core::Loading
