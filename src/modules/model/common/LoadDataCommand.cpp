#include "modules/model/common/LoadDataCommand.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

void LoadDataCommand::Describe(engine::TypeBuilder<LoadDataCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.Common.LoadDataCommand")
        .Base<Korvo::Core::Platform::Commands::AbstractCommand>();
    t.Inject(&LoadDataCommand::_storage);
    t.Inject(&LoadDataCommand::_saveDataFactory);
}

void LoadDataCommand::Execute() {
    m_key = Korvo::Storage::IPersistenceExtensions::GetDefaultSaveKey(*_data);
    if (!_storage) {
        engine::log::Error("LoadDataCommand: no storage to read '" + m_key + "' from; the model keeps its record.");
        OnCompleted(false);
        return;
    }

    const engine::LifetimeGuard guard(this);
    bool answered = false;
    bool present = false;
    _storage->HasProperty(m_key).Subscribe([&](const bool& has) {
        answered = true;
        present = has;
    });
    if (!answered) {
        engine::log::Error("LoadDataCommand: the storage did not answer whether '" + m_key + "' is stored.");
        OnCompleted(false);
        return;
    }
    if (present) {
        LoadFromStorage(false);
        return;
    }

    // First run for this key: write the defaults, then read them back like any stored text.
    m_save = _saveDataFactory ? std::shared_ptr<SaveDataCommand>(_saveDataFactory->Create(*_data))
                              : std::make_shared<SaveDataCommand>(_storage, *_data);
    m_saveHandler = m_save->AddCompleted([this, guard](ICommand&, bool result) {
        if (!guard.Alive()) return;
        m_save->RemoveCompleted(m_saveHandler);
        if (result) {
            LoadFromStorage(true);
        } else {
            OnCompleted(false);
        }
    });
    m_save->Execute();
}

void LoadDataCommand::LoadFromStorage(bool justCreated) {
    const engine::LifetimeGuard guard(this);
    _storage->Load(*_data, m_key).Subscribe([this, guard, justCreated](const bool& loaded) {
        if (!guard.Alive()) return;
        _data->SetJustCreate(justCreated);
        bool result = loaded;
        if (!loaded && _data->Persistence().second) {
            // The storage has logged the failure and handed the model a record of defaults (its post-load
            // steps ran on them): the model is usable, so the loading of the other models goes on.
            engine::log::Warning(engine::Format(
                "LoadDataCommand: the load of '{0}' failed; the model goes on from the record it holds.", m_key));
            result = true;
        }
        OnCompleted(result);
    });
}

}  // namespace Modules::Core::Modules::Scripts::Model::Common
