#pragma once
// Descriptors of the member types that the saved-game format knows beyond the engine's own kinds: reactive
// values, nullable values, date-times, time spans, dictionaries and sets. Each is a FieldType of kind Custom;
// the storage's reader and writer recognise them by this base class.
#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/core/FieldType.h"

namespace Korvo::Storage {

/// Which of the storage's own member types a StorageValueType describes.
enum class StorageValueKind { Reactive, Nullable, DateTime, TimeSpan, Dictionary, Set };

/// A Custom FieldType the saved-game reader and writer understand. Every `void*` points at the member itself.
/// Operations meant for another kind do nothing and read null or false.
class StorageValueType : public engine::FieldType {
public:
    StorageValueKind ValueKind() const { return m_valueKind; }

    /// Reactive, Nullable, Dictionary, Set: the descriptor of the values held; nullptr for the others.
    virtual const engine::FieldType* Inner() const { return nullptr; }

    /// Reactive: the current value. Nullable: the held value, or nullptr when there is none.
    virtual const void* Current(const void* value) const { return nullptr; }
    /// Reactive: copies the current value into a scratch value, lets `fill` change it and, when `fill` returns
    /// true, sets it as the new value (subscribers hear of a change). Returns what `fill` returned.
    virtual bool Update(void* value, const std::function<bool(void* inner)>& fill) const { return false; }

    /// Nullable: drops the held value. Dictionary, Set: removes every entry.
    virtual void Clear(void* value) const {}
    /// Nullable: holds a default-constructed value (replacing any) and returns it.
    virtual void* Emplace(void* value) const { return nullptr; }

    /// Dictionary, Set: the number of entries.
    virtual std::size_t Count(const void* value) const { return 0; }
    /// Dictionary: every key with its value, in key order. Set: every value (the key is empty), in order.
    virtual void ForEach(const void* value,
                         const std::function<void(std::string_view key, const void* inner)>& fn) const {}
    /// Dictionary: the value under `key`, default-constructed when the key is new.
    virtual void* Insert(void* value, std::string_view key) const { return nullptr; }
    /// Set: builds a default value, lets `fill` set it and adds it when `fill` returns true. Returns what `fill`
    /// returned.
    virtual bool Add(void* value, const std::function<bool(void* inner)>& fill) const { return false; }

protected:
    StorageValueType(StorageValueKind kind, std::size_t byteSize)
        : engine::FieldType(engine::FieldKind::Custom, byteSize), m_valueKind(kind) {}

private:
    StorageValueKind m_valueKind;
};

}  // namespace Korvo::Storage
