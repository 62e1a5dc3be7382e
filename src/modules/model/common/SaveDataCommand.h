#pragma once
// Writes one data model's record to the storage under the model's save key.
#include "engine/di/Container.h"
#include "framework/commands/AbstractCommand.h"
#include "framework/storage/IPersistence.h"
#include "framework/storage/IStorage.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

/// Synchronous: the record is in the preferences store and the command has completed when Execute returns.
class SaveDataCommand : public Korvo::Core::Platform::Commands::AbstractCommand {
public:
    /// Bound in the project container; Create(model) makes a command whose storage is injected.
    using Factory = engine::Factory<SaveDataCommand, Korvo::Storage::IPersistence&>;

    /// The storage comes by injection (the factory's way).
    explicit SaveDataCommand(Korvo::Storage::IPersistence& data) : _data(&data) {}
    SaveDataCommand(Korvo::Storage::IStorage* storage, Korvo::Storage::IPersistence& data)
        : _storage(storage), _data(&data) {}

    /// Saves under the model's default save key and completes true; without a storage it logs an error and
    /// completes false.
    void Execute() override;

    static void Describe(engine::TypeBuilder<SaveDataCommand>& t);

private:
    Korvo::Storage::IStorage* _storage = nullptr;
    Korvo::Storage::IPersistence* _data;
};

}  // namespace Modules::Core::Modules::Scripts::Model::Common
