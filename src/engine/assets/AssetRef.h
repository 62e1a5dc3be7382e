#pragma once
// A member that refers to another asset by GUID or address. In content it is written as "<guid or address>",
// {"guid": "<guid>"} or {"address": "<address>"} (null or "" for none). It is resolved when the content is
// read: the target loads at once through the catalogue, so Get() answers without waiting. A reference made in
// code starts unresolved; LoadAsync fetches its target.
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/FieldType.h"

namespace engine {

/// The descriptor of an AssetRef<T> member (kind Custom).
class AssetRefFieldType : public FieldType {
public:
    /// The key as written; empty for none.
    virtual const std::string& GetKey(const void* value) const = 0;
    virtual Asset* GetAsset(const void* value) const = 0;
    /// Stores the key and the resolved asset (nullptr: unresolved).
    virtual void Set(void* value, std::string key, Asset* asset) const = 0;
    /// True when `asset` can be the target of such a reference.
    virtual bool Accepts(Asset& asset) const = 0;
    /// The target type as messages name it.
    virtual std::string TargetTypeName() const = 0;

protected:
    explicit AssetRefFieldType(std::size_t size) : FieldType(FieldKind::Custom, size) {}
};

namespace detail {
template <class T>
class AssetRefFieldTypeOf;
}

/// T is an Asset class (TemplateAsset gives something to Instantiate) or a registered config class.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    /// An unresolved reference to a GUID or address.
    explicit AssetRef(std::string key) : m_key(std::move(key)) {}

    const std::string& Key() const { return m_key; }
    /// True when a key is set (whether or not the catalogue knows it: see AssetCatalogue::IsValidKey).
    bool IsValid() const { return !m_key.empty(); }
    /// The target; nullptr when none is set, it was not found, or it is not a T.
    T* Get() const { return AssetTraits<T>::Cast(m_asset); }
    Asset* GetAsset() const { return m_asset; }
    /// Loads the target through `catalogue` (inside the call when it is loaded already).
    std::shared_ptr<AssetLoad<T>> LoadAsync(AssetCatalogue& catalogue) const { return catalogue.LoadAsync<T>(m_key); }

    /// Same key (and so the same target).
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.m_key == b.m_key; }

private:
    friend class detail::AssetRefFieldTypeOf<T>;
    std::string m_key;
    Asset* m_asset = nullptr;  // owned by the catalogue, loaded for the run
};

namespace detail {
template <class T>
class AssetRefFieldTypeOf final : public AssetRefFieldType {
public:
    AssetRefFieldTypeOf() : AssetRefFieldType(sizeof(AssetRef<T>)) {}
    const std::string& GetKey(const void* value) const override { return static_cast<const AssetRef<T>*>(value)->m_key; }
    Asset* GetAsset(const void* value) const override { return static_cast<const AssetRef<T>*>(value)->m_asset; }
    void Set(void* value, std::string key, Asset* asset) const override {
        auto& ref = *static_cast<AssetRef<T>*>(value);
        ref.m_key = std::move(key);
        ref.m_asset = asset;
    }
    bool Accepts(Asset& asset) const override { return AssetTraits<T>::Cast(&asset) != nullptr; }
    std::string TargetTypeName() const override { return AssetTraits<T>::TypeName(); }
    void Copy(void* dst, const void* src) const override {
        *static_cast<AssetRef<T>*>(dst) = *static_cast<const AssetRef<T>*>(src);
    }
};
}  // namespace detail

template <class T>
struct FieldTypeTrait<AssetRef<T>> {
    static const FieldType& Get() {
        static const detail::AssetRefFieldTypeOf<T> type;
        return type;
    }
};

}  // namespace engine
