#pragma once
// Loads one data model from the storage with the load-or-create policy: when nothing is stored yet, the
// model's defaults are written first and then read back.
#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "framework/commands/AbstractCommand.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/IStorage.h"
#include "modules/model/common/SaveDataCommand.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

/// With the preferences storage it completes inside Execute, so JustCreate and the new record can be read
/// right after. Every load replaces the model's record object.
class LoadDataCommand : public Korvo::Core::Platform::Commands::AbstractCommand {
public:
    /// Bound in the project container; Create(model) makes a command whose storage and save factory are injected.
    using Factory = engine::Factory<LoadDataCommand, Korvo::Storage::IPersistence&>;

    explicit LoadDataCommand(Korvo::Storage::IPersistence& data) : _data(&data) {}
    LoadDataCommand(Korvo::Storage::IStorage* storage, Korvo::Storage::IPersistence& data,
                    SaveDataCommand::Factory* saveDataFactory)
        : _storage(storage), _data(&data), _saveDataFactory(saveDataFactory) {}

    /// Completes true when the record was read, and also when the stored text could not be read but the model
    /// went on from its defaults (the storage then keeps the text under "<key>.unreadable"), so one damaged model
    /// never stops the loading of the others. Completes false when the defaults could not be written or the
    /// model holds no record at all.
    void Execute() override;

    static void Describe(engine::TypeBuilder<LoadDataCommand>& t);

private:
    void LoadFromStorage(bool justCreated);

    Korvo::Storage::IStorage* _storage = nullptr;
    Korvo::Storage::IPersistence* _data;
    SaveDataCommand::Factory* _saveDataFactory = nullptr;

    std::string m_key;
    std::shared_ptr<SaveDataCommand> m_save;  // the defaults' write on a first run, kept until it completes
    HandlerId m_saveHandler = 0;
};

}  // namespace Modules::Core::Modules::Scripts::Model::Common
