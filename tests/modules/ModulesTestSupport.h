#pragma once
// Shared pieces of the module tests: a temporary data folder, the project container as the installers fill it
// for the data models, and the start-up load of every bound model.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "framework/commands/SequenceCommand.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/IStorage.h"
#include "framework/storage/Storage.h"
#include "modules/ModulesTypes.h"
#include "modules/model/common/DataModel.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

namespace modules_test {

namespace fs = std::filesystem;

using DataModelBase = Modules::Core::Modules::Scripts::Model::Common::DataModel<>;
using GameDataModelT = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
using LoadDataCommandT = Modules::Core::Modules::Scripts::Model::Common::LoadDataCommand;
using SaveDataCommandT = Modules::Core::Modules::Scripts::Model::Common::SaveDataCommand;
using UserT = Modules::Core::Modules::Scripts::Model::User::User;

inline constexpr const char* kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";
inline constexpr const char* kGameDataKey = "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";

/// A fresh folder under the system temp folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        m_path = fs::temp_directory_path() /
                 ("posefight-modules-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

/// Binds what the data models need into `container` as the project installers do: the storage, the two data
/// command factories, then User and GameDataModel as data models (in that order); starts the container.
inline void BindModels(engine::Container& container) {
    Modules::Core::RegisterModulesTypes();
    container.Bind<Korvo::Storage::IStorage>().To<Korvo::Storage::Storage>().AsSingle();
    container.BindFactory<SaveDataCommandT, Korvo::Storage::IPersistence&>();
    container.BindFactory<LoadDataCommandT, Korvo::Storage::IPersistence&>();
    DataModelBase::BindData<UserT>(container);
    DataModelBase::BindData<GameDataModelT>(container);
    container.Start();
}

/// The project container of `runtime` with the models bound, its preferences in `folder`.
class Models {
public:
    Models(engine::Runtime& runtime, const fs::path& folder) : m_runtime(runtime) {
        runtime.Get<engine::PreferencesService>().Open(folder);
        BindModels(Container());
    }

    engine::Container& Container() { return m_runtime.Get<engine::ProjectContext>().GetContainer(); }
    engine::Preferences& Prefs() { return m_runtime.Get<engine::PreferencesService>().Store(); }
    UserT& User() { return *Container().Resolve<UserT>(); }
    GameDataModelT& Game() { return *Container().Resolve<GameDataModelT>(); }

    /// The start-up load: one loader per bound data model, in binding order, in one sequence; executed.
    std::shared_ptr<Korvo::Core::Platform::Commands::SequenceCommand> LoadAll() {
        auto sequence = std::make_shared<Korvo::Core::Platform::Commands::SequenceCommand>();
        for (DataModelBase* model : Container().ResolveAll<DataModelBase>()) sequence->Add(model->GetLoader());
        sequence->Execute();
        return sequence;
    }

private:
    engine::Runtime& m_runtime;
};

}  // namespace modules_test
