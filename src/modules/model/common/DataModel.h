#pragma once
// The base of every persisted model, DataModel<>, and its typed form DataModel<T> over a record class T.
// A model is one instance bound in the project container for the whole run; it saves itself when asked and
// loads itself with the load-or-create policy (defaults written first when nothing is stored).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "framework/storage/IPersistence.h"
#include "modules/model/common/LoadDataCommand.h"
#include "modules/model/common/SaveDataCommand.h"

namespace Modules::Core::Modules::Scripts::Model::Common {

template <class T = void>
class DataModel;

/// The untyped base ("Modules.Core.Modules.Scripts.Model.Common.DataModel"): the start-up loader resolves
/// every DataModel<> binding of the project container and loads them in binding order.
template <>
class DataModel<void> : public Korvo::Storage::IPersistence {
public:
    ~DataModel() override = default;
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    /// False at construction; after each load, true when that load found nothing stored and wrote the
    /// defaults first.
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool value) override { m_justCreate = value; }

    /// Writes the record now; the text is in the preferences store when this returns. Returns the completed
    /// command. The only way models are written: whoever changes a model calls Save right after.
    virtual std::shared_ptr<SaveDataCommand> Save();
    /// Reads the record now (replacing the record object, so references to the old one go stale) and returns
    /// the completed command; JustCreate and the new record can be read at once.
    virtual std::shared_ptr<LoadDataCommand> Load();
    /// A load command for this model, not executed (the start-up loader queues one per model).
    std::shared_ptr<LoadDataCommand> GetLoader();

    /// Creates a model of class `type` (registered, creatable, derived from DataModel<> and declared with
    /// DeclareBindable), binds it as its class and as DataModel<> and queues it for injection, so its command
    /// factories are filled in when the container starts. nullptr, with an error in the log, when `type` is
    /// not such a class.
    static DataModel* BindData(engine::Container& container, const engine::TypeInfo& type);
    /// The same for a class known here; returns the new model.
    template <class M>
    static M& BindData(engine::Container& container);
    /// Lets BindData(container, type) bind M by its registered class (a typed binding needs the C++ class).
    /// Idempotent; the registration is type metadata, shared by every runtime like the type registry.
    template <class M>
    static void DeclareBindable();

    static void Describe(engine::TypeBuilder<DataModel<void>>& t);

protected:
    DataModel() = default;

private:
    using Binder = std::function<DataModel*(engine::Container&)>;
    static void AddBinder(const engine::TypeInfo& type, Binder binder);

    SaveDataCommand::Factory* _saveDataCommandFactory = nullptr;
    LoadDataCommand::Factory* _loadDataCommandFactory = nullptr;
    bool m_justCreate = false;
};

/// A model over the record class T (a registered class with a public default constructor). It starts with
/// T's constructor defaults; the storage hands every load a new T.
template <class T>
class DataModel : public DataModel<void> {
public:
    ~DataModel() override = default;

    /// The record; nullptr only after a load handed the model an empty record.
    T* Data() const { return m_data.get(); }

    std::pair<const engine::TypeInfo*, void*> Persistence() const override {
        return {&engine::TypeOf<T>(), static_cast<void*>(m_data.get())};
    }
    /// Stores the new record (an empty one stores nothing); a record of another class throws
    /// std::invalid_argument, which the storage reports as a failed load.
    void SetPersistence(Korvo::Storage::PersistenceRecord record) override {
        if (!record) {
            m_data.reset();
            return;
        }
        std::unique_ptr<T> data = record.template Release<T>();
        if (!data) {
            throw std::invalid_argument("invalid cast: the record is not a " + engine::TypeOf<T>().FullName());
        }
        m_data = std::move(data);
    }

protected:
    DataModel() : m_data(std::make_unique<T>()) {}

private:
    std::unique_ptr<T> m_data;
};

// ---- Template definitions ----

template <class M>
M& DataModel<void>::BindData(engine::Container& container) {
    static_assert(std::is_base_of_v<DataModel<void>, M>, "BindData binds data models");
    auto model = std::make_shared<M>();
    container.Bind<M>().FromInstance(model);
    container.Bind<DataModel<void>>().FromInstance(std::static_pointer_cast<DataModel<void>>(model));
    container.QueueForInject(*model);
    return *model;
}

template <class M>
void DataModel<void>::DeclareBindable() {
    static_assert(std::is_base_of_v<DataModel<void>, M>, "only data models can be bound as data");
    AddBinder(engine::TypeOf<M>(), [](engine::Container& container) -> DataModel* {
        return &BindData<M>(container);
    });
}

}  // namespace Modules::Core::Modules::Scripts::Model::Common
