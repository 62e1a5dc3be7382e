#pragma once
// Whether start-up plays the splash and brands the loading screen.
#include "engine/core/TypeRegistry.h"

namespace Modules::Core::Loading::Scripts::Configs {

class LoadingLogoConfig {
public:
    /// On: the splash plays first and the loading screen shows the publisher logo, the game icon and the game
    /// name; at the end the loading screen itself is also turned off.
    bool UseTollanLoadings() const { return m_useTollanLoadings; }
    void SetUseTollanLoadings(bool on) { m_useTollanLoadings = on; }

    static void Describe(engine::TypeBuilder<LoadingLogoConfig>& t) {
        t.Name("Modules.Core.Loading.Scripts.Configs.LoadingLogoConfig");
        t.Field("m_useTollanLoadings", &LoadingLogoConfig::m_useTollanLoadings);
    }

private:
    bool m_useTollanLoadings = false;
};

}  // namespace Modules::Core::Loading::Scripts::Configs
