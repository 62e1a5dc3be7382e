/*
 * Writes one model under its default save key and reports the outcome through the command's
 * completion, which is false when there is no storage.
 */
#include "modules/model/common/SaveDataCommand.h"

#include "engine/core/Log.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

void SaveDataCommand::Describe(engine::TypeBuilder<SaveDataCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.Common.SaveDataCommand")
        .Base<Korvo::Core::Platform::Commands::AbstractCommand>();
    t.Inject(&SaveDataCommand::_storage);
}

void SaveDataCommand::Execute() {
    const std::string key = Korvo::Storage::IPersistenceExtensions::GetDefaultSaveKey(*_data);
    if (!_storage) {
        engine::log::Error("SaveDataCommand: no storage to write '" + key + "' to; nothing is saved.");
        OnCompleted(false);
        return;
    }
    // Must come before OnCompleted: on a first run LoadDataCommand starts reading this key back
    // when the command completes.
    _storage->Save(*_data, key);
    OnCompleted(true);
}

}  // namespace Modules::Core::Modules::Scripts::Model::Common
