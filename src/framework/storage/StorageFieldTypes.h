/*
 * Lets code that knows no C++ types handle these members through untyped pointers: a descriptor
 * casts the void* back to its own type and lends out pointers to the values inside. Values are
 * read through Current or ForEach and filled through Update, Emplace, Insert or Add, with Clear to
 * empty a member first. The traits at the end tie each C++ type to one shared descriptor, and
 * Inner looks up the held type through the engine's table, so the types can nest. Descriptors keep
 * no state about the members they handle.
 */
#pragma once
// Field-table descriptors for the member types saved records use beyond the engine's own: reactive values
// (ReactiveProperty<T>, saved as {"Value": v, "HasValue": true}), nullable values (std::optional<T>, left out
// when empty), dictionaries with string keys (std::map<std::string, V>, saved as JSON objects) and sets
// (std::set<V>, saved as arrays). DateTime and TimeSpan bring their own from their headers. Include this header
// wherever a class with such members is described.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FieldType.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/storage/StorageValueType.h"

namespace Korvo::Storage::detail {

template <class T>
class ReactiveFieldType final : public StorageValueType {
    using P = engine::ReactiveProperty<T>;

public:
    ReactiveFieldType() : StorageValueType(StorageValueKind::Reactive, sizeof(P)) {}
    const engine::FieldType* Inner() const override { return &engine::FieldTypeOf<T>(); }
    const void* Current(const void* value) const override { return &static_cast<const P*>(value)->Value(); }
    bool Update(void* value, const std::function<bool(void* inner)>& fill) const override {
        P& property = *static_cast<P*>(value);
        // Starting from the current value lets a partial text keep what it does not mention, and a
        // failed fill leaves the property as it was: with 5 stored and a fill that returns false,
        // it stays 5 and SetValue is not called.
        T scratch = property.Value();
        if (!fill(&scratch)) return false;
        property.SetValue(std::move(scratch));
        return true;
    }
    void Copy(void* dst, const void* src) const override {
        if (dst == src) return;
        const P& from = *static_cast<const P*>(src);
        P& to = *static_cast<P*>(dst);
        to.SetValue(from.Value());
        to.SetHasValue(from.HasValue());
    }
};

template <class T>
class NullableFieldType final : public StorageValueType {
    using O = std::optional<T>;

public:
    NullableFieldType() : StorageValueType(StorageValueKind::Nullable, sizeof(O)) {}
    const engine::FieldType* Inner() const override { return &engine::FieldTypeOf<T>(); }
    const void* Current(const void* value) const override {
        const O& o = *static_cast<const O*>(value);
        return o ? &*o : nullptr;
    }
    void Clear(void* value) const override { static_cast<O*>(value)->reset(); }
    // emplace destroys a value already held, so pointers from an earlier Current or Emplace are
    // dead after this.
    void* Emplace(void* value) const override { return &static_cast<O*>(value)->emplace(); }
    void Copy(void* dst, const void* src) const override {
        if (dst == src) return;
        const O& from = *static_cast<const O*>(src);
        O& to = *static_cast<O*>(dst);
        if (!from) {
            to.reset();
            return;
        }
        // A value already held is kept and copied over in place; an empty target first needs a
        // default-constructed one to copy into.
        if (!to) to.emplace();
        // The descriptor of T does the copy, so a held ReactiveProperty goes through its SetValue.
        engine::FieldTypeOf<T>().Copy(&*to, &*from);
    }
};

template <class V>
class DictionaryFieldType final : public StorageValueType {
    using M = std::map<std::string, V>;

public:
    DictionaryFieldType() : StorageValueType(StorageValueKind::Dictionary, sizeof(M)) {}
    const engine::FieldType* Inner() const override { return &engine::FieldTypeOf<V>(); }
    void Clear(void* value) const override { static_cast<M*>(value)->clear(); }
    std::size_t Count(const void* value) const override { return static_cast<const M*>(value)->size(); }
    void ForEach(const void* value,
                 const std::function<void(std::string_view key, const void* inner)>& fn) const override {
        for (const auto& [key, v] : *static_cast<const M*>(value)) fn(key, &v);
    }
    void* Insert(void* value, std::string_view key) const override {
        // A key that occurs twice gets the same value back, so the second filling works on what
        // the first left. Pointers to map values stay valid while other keys are added.
        return &(*static_cast<M*>(value))[std::string(key)];
    }
    void Copy(void* dst, const void* src) const override {
        // Without this test, copying a map onto itself would clear the source before reading it.
        if (dst == src) return;
        const M& from = *static_cast<const M*>(src);
        M& to = *static_cast<M*>(dst);
        to.clear();
        const engine::FieldType& inner = engine::FieldTypeOf<V>();
        for (const auto& [key, v] : from) inner.Copy(&to[key], &v);
    }
};

template <class V>
class SetFieldType final : public StorageValueType {
    using S = std::set<V>;

public:
    SetFieldType() : StorageValueType(StorageValueKind::Set, sizeof(S)) {}
    const engine::FieldType* Inner() const override { return &engine::FieldTypeOf<V>(); }
    void Clear(void* value) const override { static_cast<S*>(value)->clear(); }
    std::size_t Count(const void* value) const override { return static_cast<const S*>(value)->size(); }
    void ForEach(const void* value,
                 const std::function<void(std::string_view key, const void* inner)>& fn) const override {
        for (const V& v : *static_cast<const S*>(value)) fn({}, &v);
    }
    bool Add(void* value, const std::function<bool(void* inner)>& fill) const override {
        // Set elements are const once inserted, since changing one could break the order, so the
        // value is built outside and moved in.
        V scratch{};
        if (!fill(&scratch)) return false;
        // insert drops a duplicate, and the call still returns true: filling with 3, 3 and 5
        // succeeds three times and leaves two entries.
        static_cast<S*>(value)->insert(std::move(scratch));
        return true;
    }
    void Copy(void* dst, const void* src) const override {
        if (dst != src) *static_cast<S*>(dst) = *static_cast<const S*>(src);
    }
};

}  // namespace Korvo::Storage::detail

/// ReactiveProperty<T> members (T any supported value type; the game uses int, bool, float and double).
template <class T>
struct engine::FieldTypeTrait<engine::ReactiveProperty<T>> {
    static const engine::FieldType& Get() {
        static const Korvo::Storage::detail::ReactiveFieldType<T> type;
        return type;
    }
};

/// std::optional<T> members: an empty one is a null member (left out of saved records).
template <class T>
struct engine::FieldTypeTrait<std::optional<T>> {
    static const engine::FieldType& Get() {
        static const Korvo::Storage::detail::NullableFieldType<T> type;
        return type;
    }
};

/// Dictionaries keyed by strings.
template <class V>
struct engine::FieldTypeTrait<std::map<std::string, V>> {
    // The pattern fixes the default comparator and allocator, so a map with a custom comparator
    // does not match here.
    static const engine::FieldType& Get() {
        static const Korvo::Storage::detail::DictionaryFieldType<V> type;
        return type;
    }
};

/// Sets of plain values (strings, numbers, enums).
template <class V>
struct engine::FieldTypeTrait<std::set<V>> {
    // V needs a default constructor and an ordering: Add builds V{} and the set compares with
    // std::less.
    static const engine::FieldType& Get() {
        static const Korvo::Storage::detail::SetFieldType<V> type;
        return type;
    }
};
