/*
 * Creates and runs the save and load commands of data models, and binds models by runtime type.
 * Save and Load each build a command for the model, execute it and hand it back, while GetLoader
 * leaves the execution to its caller. Binding by TypeInfo goes through one process-wide table that
 * DeclareBindable fills through AddBinder, so a class must be declared before BindData can find
 * it.
 */
#include "modules/model/common/DataModel.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

namespace {

struct BinderTable {
    std::mutex mutex;
    std::map<const engine::TypeInfo*, std::function<DataModel<>*(engine::Container&)>> binders;
};

BinderTable& Binders() {
    // Built on the first call, so a declaration made during static initialisation finds the table
    // ready whatever the order of the source files.
    static BinderTable table;
    return table;
}

std::string ModelName(const Korvo::Storage::IPersistence& model) {
    return Korvo::Storage::IPersistenceExtensions::GetDefaultSaveKey(model);
}

}  // namespace

void DataModel<void>::Describe(engine::TypeBuilder<DataModel<void>>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.Common.DataModel").Interface<Korvo::Storage::IPersistence>();
    t.Inject(&DataModel::_saveDataCommandFactory);
    t.Inject(&DataModel::_loadDataCommandFactory);
}

std::shared_ptr<SaveDataCommand> DataModel<void>::Save() {
    std::shared_ptr<SaveDataCommand> command;
    if (_saveDataCommandFactory) {
        command = _saveDataCommandFactory->Create(*this);
    } else {
        engine::log::Error("DataModel: " + ModelName(*this) +
                           " has no SaveDataCommand factory (the model was never injected); nothing is saved.");
        // With a null storage Execute logs and completes false, so the caller still gets a command
        // rather than nullptr.
        command = std::make_shared<SaveDataCommand>(nullptr, *this);
    }
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel<void>::Load() {
    std::shared_ptr<LoadDataCommand> command = GetLoader();
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel<void>::GetLoader() {
    if (_loadDataCommandFactory) return _loadDataCommandFactory->Create(*this);
    engine::log::Error("DataModel: " + ModelName(*this) +
                       " has no LoadDataCommand factory (the model was never injected); it keeps its record.");
    return std::make_shared<LoadDataCommand>(nullptr, *this, nullptr);
}

DataModel<>* DataModel<void>::BindData(engine::Container& container, const engine::TypeInfo& type) {
    if (!type.IsA(engine::TypeOf<DataModel<void>>())) {
        engine::log::Error("DataModel: BindData: " + type.FullName() + " is not a data model; nothing is bound.");
        return nullptr;
    }
    std::function<DataModel*(engine::Container&)> binder;
    {
        BinderTable& table = Binders();
        std::lock_guard lock(table.mutex);
        auto it = table.binders.find(&type);
        // Copied out so that the lock is released before the binder runs: the binder constructs a
        // model, and a constructor that declared another class would lock this non-recursive mutex
        // again.
        if (it != table.binders.end()) binder = it->second;
    }
    if (!binder) {
        engine::log::Error("DataModel: BindData: " + type.FullName() +
                           " was never declared bindable (DeclareBindable); nothing is bound.");
        return nullptr;
    }
    return binder(container);
}

void DataModel<void>::AddBinder(const engine::TypeInfo& type, Binder binder) {
    BinderTable& table = Binders();
    std::lock_guard lock(table.mutex);
    // emplace keeps the first binder when a class is declared again.
    table.binders.emplace(&type, std::move(binder));
}

}  // namespace Modules::Core::Modules::Scripts::Model::Common
