#pragma once
// The first code installer of the project container: signal bus, command factories, storage, and the default
// ads and analytics services.
#include "engine/di/Installer.h"

namespace Korvo::Core::Installers {

class CoreInstaller final : public engine::Installer {
public:
    /// In order: the signal bus; MacroCommandsFactory (through CustomMacroCommandsFactory); the sequence and
    /// parallel factories; a KorvoAdsSimulationConfig with its defaults (cached instance); IStorage to
    /// Storage (single); the ActionCommand factory; IAds to KorvoAdsSimulator (cached); IAdsStateChecker to
    /// AdsStateChecker (single); IAnalytics to KorvoAnalitycsDummy (cached); AdsInitedSignal with optional
    /// subscribers; then the debug console is initialised (it starts only when its switch is on).
    void InstallBindings(engine::Container& container) override;
};

}  // namespace Korvo::Core::Installers
