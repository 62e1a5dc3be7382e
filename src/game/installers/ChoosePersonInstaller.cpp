/*
 * Installs the configs through the base class, then declares the level's signals on the bus that
 * the container resolves, leaving out those already declared.
 */
#include "game/installers/ChoosePersonInstaller.h"

#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "gameconfig/GameSignals.h"

namespace ChoosePerson::Installers {

void ChoosePersonInstaller::Describe(engine::TypeBuilder<ChoosePersonInstaller>& t) {
    t.Name("ChoosePerson.Installers.ChoosePersonInstaller")
        .Base<Modules::Core::Modules::Scripts::Loading::ConfigsInstaller>();
}

void ChoosePersonInstaller::InstallBindings(engine::Container& container) {
    ConfigsInstaller::InstallBindings(container);
    auto* bus = container.TryResolve<engine::SignalBus>();
    // Without a bus the configs stay bound and the signals are skipped with no log entry.
    if (!bus) return;
    namespace Signals = Levels::Signals;
    // The finger signals carry a Vec2 and the select signal its own payload, so each check names
    // the payload type as well as the id.
    for (std::string_view id :
         {Signals::kChosePersonFingerUpdate, Signals::kChosePersonFingerUp, Signals::kChosePersonFingerDown})
        if (!bus->IsDeclared<engine::Vec2>(id)) bus->DeclareSignal<engine::Vec2>(id);
    if (!bus->IsDeclared<Signals::ChoosePersonPanelPayload>(Signals::kChosePersonSelect))
        bus->DeclareSignal<Signals::ChoosePersonPanelPayload>(Signals::kChosePersonSelect);
}

}  // namespace ChoosePerson::Installers
