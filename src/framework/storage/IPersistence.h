#pragma once
// A persisted object (a data model) and the rule that names its storage key.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Korvo::Storage {

/// A record of some registered class, owned: what a load hands to IPersistence::SetPersistence.
class PersistenceRecord {
public:
    /// No record.
    PersistenceRecord() = default;
    /// Takes `object`, which points at an object of class `type` (as `type.Create()` returns it).
    PersistenceRecord(const engine::TypeInfo& type, void* object) : m_type(&type), m_object(object) {}
    /// Takes a T (or an object of a registered class derived from T).
    template <class T>
        requires engine::Described<T>
    static PersistenceRecord From(std::unique_ptr<T> object);
    ~PersistenceRecord() { Reset(); }
    PersistenceRecord(PersistenceRecord&& other) noexcept
        : m_type(std::exchange(other.m_type, nullptr)), m_object(std::exchange(other.m_object, nullptr)) {}
    PersistenceRecord& operator=(PersistenceRecord&& other) noexcept;
    PersistenceRecord(const PersistenceRecord&) = delete;
    PersistenceRecord& operator=(const PersistenceRecord&) = delete;

    /// The run-time class; nullptr when empty.
    const engine::TypeInfo* Type() const { return m_type; }
    /// The object as a pointer to Type(); nullptr when empty.
    void* Object() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    /// Hands the object over as a T; nullptr (keeping it) when the record is empty, not a T, or a class derived
    /// from T that T cannot delete (no virtual destructor).
    template <class T>
        requires engine::Described<T>
    std::unique_ptr<T> Release();

    /// Destroys the object.
    void Reset();

private:
    const engine::TypeInfo* m_type = nullptr;
    void* m_object = nullptr;
};

/// A persisted object: the storage writes and reads its Persistence record, never the object itself.
class IPersistence {
public:
    virtual ~IPersistence() = default;

    /// True after a load that found nothing stored and wrote the defaults first.
    virtual bool JustCreate() const = 0;
    virtual void SetJustCreate(bool value) = 0;
    /// The record the storage writes: its run-time class and the object (class nullptr when there is none).
    /// The pointer stays valid until the next SetPersistence.
    virtual std::pair<const engine::TypeInfo*, void*> Persistence() const = 0;
    /// Replaces the record (a load's new object). May run the model's post-load steps; a failure there may
    /// throw, and the storage reports it as a failed load.
    virtual void SetPersistence(PersistenceRecord record) = 0;

    static void Describe(engine::TypeBuilder<IPersistence>& t) { t.Name("Korvo.Storage.IPersistence"); }
};

/// Helpers on persisted objects.
class IPersistenceExtensions {
public:
    /// The full name of the object's own run-time class ("Modules.Core.Modules.Scripts.Model.User.User"). A class
    /// that was never registered logs an error and falls back to its C++ name, so that no two models share a key.
    static std::string GetDefaultSaveKey(const IPersistence& persistence);
};

// ---- Template definitions ----

template <class T>
    requires engine::Described<T>
PersistenceRecord PersistenceRecord::From(std::unique_ptr<T> object) {
    if (!object) return {};
    const engine::TypeInfo* type = &engine::TypeOf<T>();
    void* raw = object.get();
    if constexpr (std::is_polymorphic_v<T>) {
        if (typeid(*object) != typeid(T)) {
            const engine::TypeInfo* dynamic = engine::TypeRegistry::Instance().Find(typeid(*object));
            if (!dynamic) {
                engine::log::Error("PersistenceRecord: the run-time class of a " + type->FullName() +
                                   " is not registered; the record is dropped");
                return {};
            }
            type = dynamic;
            raw = const_cast<void*>(dynamic_cast<const void*>(object.get()));
        }
    }
    object.release();
    return PersistenceRecord(*type, raw);
}

template <class T>
    requires engine::Described<T>
std::unique_ptr<T> PersistenceRecord::Release() {
    if (!m_object) return nullptr;
    const engine::TypeInfo& target = engine::TypeOf<T>();
    if (m_type != &target && (!m_type->IsA(target) || !std::has_virtual_destructor_v<T>)) return nullptr;
    T* typed = static_cast<T*>(m_type->Upcast(m_object, target));
    if (!typed) return nullptr;
    m_type = nullptr;
    m_object = nullptr;
    return std::unique_ptr<T>(typed);
}

}  // namespace Korvo::Storage
