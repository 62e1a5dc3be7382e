#pragma once
// The project container as the event's installer fills it for the event's record: the storage, the data
// command factories and GameEventDataModel, its preferences in a temporary folder.
#include <memory>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "event/configs/GameEventConfig.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "event/EventTypes.h"
#include "event/data/GameEventDataModel.h"
#include "framework/FrameworkTypes.h"
#include "framework/storage/IStorage.h"
#include "framework/storage/Storage.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTestSupport.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherTypes.h"

namespace event_test {

using GameEventDataModelT = Korvo::Modules::GameEvent::Data::GameEventDataModel;
inline constexpr const char* kEventDataKey = "Korvo.Modules.GameEvent.Data.GameEventDataModel";

inline void RegisterTypes() {
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    Modules::Core::RegisterModulesTypes();
    Publisher::RegisterPublisherTypes();
    Korvo::Modules::Shop::RegisterShopItemTypes();
    Korvo::Modules::GameEvent::RegisterEventTypes();
}

/// The test GameEventConfig of tests/data/event/configs (two windows, "first_cup" with a countdown of 3600 s and
/// "second_cup" without one, and a level list of two entries of which the first may repeat); null when it
/// cannot be read.
inline Korvo::Modules::GameEvent::Configs::GameEventConfig* LoadEventConfig(engine::Runtime& runtime) {
    RegisterTypes();
    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    catalogue.Index(POSEFIGHT_TEST_DATA "/event/configs");
    const engine::AssetLocation* location = catalogue.FindByGuid("e9e00000000000000000000000000001");
    return location ? engine::AssetTraits<Korvo::Modules::GameEvent::Configs::GameEventConfig>::Cast(
                          catalogue.LoadNow(*location))
                    : nullptr;
}

/// The event's data model bound in the project container of `runtime`, over preferences in `folder`.
class EventModels {
public:
    EventModels(engine::Runtime& runtime, const std::filesystem::path& folder) : m_runtime(runtime) {
        RegisterTypes();
        runtime.Get<engine::PreferencesService>().Open(folder);
        engine::Container& container = Container();
        container.Bind<Korvo::Storage::IStorage>().To<Korvo::Storage::Storage>().AsSingle();
        container.BindFactory<modules_test::SaveDataCommandT, Korvo::Storage::IPersistence&>();
        container.BindFactory<modules_test::LoadDataCommandT, Korvo::Storage::IPersistence&>();
        modules_test::DataModelBase::BindData<GameEventDataModelT>(container);
    }

    /// Starts the container (the model's command factories are filled in then).
    void Start() { Container().Start(); }

    engine::Container& Container() { return m_runtime.Get<engine::ProjectContext>().GetContainer(); }
    engine::Preferences& Prefs() { return m_runtime.Get<engine::PreferencesService>().Store(); }
    GameEventDataModelT& Model() { return *Container().Resolve<GameEventDataModelT>(); }

private:
    engine::Runtime& m_runtime;
};

}  // namespace event_test
