#pragma once
// Operation handles of asset loads. The catalogue makes them; callers keep them in std::shared_ptr, read the
// outcome once IsDone(), add completion callbacks, or wait in a routine with `co_await WaitFor{op}`.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/core/Log.h"

namespace engine {

/// The untyped part of a load of one asset.
class AssetLoadBase : public AsyncOperation {
public:
    /// Made by the catalogue. `typeName` is the requested type as load errors name it.
    AssetLoadBase(std::string key, std::string typeName) : m_key(std::move(key)), m_typeName(std::move(typeName)) {}

    /// The GUID or address the load was asked for.
    const std::string& Key() const { return m_key; }
    const std::string& TypeName() const { return m_typeName; }
    /// The loaded asset; nullptr until the load succeeds.
    Asset* GetAsset() const { return m_asset; }

protected:
    /// True when `asset` is of the requested type.
    virtual bool Accepts(Asset& asset) const = 0;

private:
    friend class AssetCatalogue;
    /// Succeeds with `asset` when it is of the requested type; otherwise fails with "Error on load <type> by
    /// key '<key>': <reason>" (logged as an error).
    void Complete(Asset* asset, const std::string& reason);

    std::string m_key;
    std::string m_typeName;
    Asset* m_asset = nullptr;
};

/// A load of one asset as a T (an Asset class or a registered config class).
template <class T>
class AssetLoad final : public AssetLoadBase {
public:
    AssetLoad(std::string key, std::string typeName) : AssetLoadBase(std::move(key), std::move(typeName)) {}

    /// The asset (or config object); nullptr until the load succeeds.
    T* Result() const { return AssetTraits<T>::Cast(GetAsset()); }
    /// Runs `fn` on completion, or inside this call when the load is already done. Dropped if `owner` dies.
    CallbackId OnCompleted(std::function<void(AssetLoad&)> fn, const TrackedObject* owner = nullptr) {
        if (!fn) return AddCallback(nullptr, owner);
        return AddCallback([this, fn = std::move(fn)] { fn(*this); }, owner);
    }

protected:
    bool Accepts(Asset& asset) const override { return AssetTraits<T>::Cast(&asset) != nullptr; }
};

/// A load of every asset of a label, each as a T. Succeeds when all of them load; fails when any fails.
template <class T>
class AssetListLoad final : public AsyncOperation {
public:
    AssetListLoad(std::string label, std::vector<std::shared_ptr<AssetLoad<T>>> parts)
        : m_label(std::move(label)), m_parts(std::move(parts)) {}

    const std::string& Label() const { return m_label; }
    /// The results in the label's location order; empty until the load succeeds.
    const std::vector<T*>& Results() const { return m_results; }
    /// The loads of the single assets, in the same order.
    const std::vector<std::shared_ptr<AssetLoad<T>>>& Parts() const { return m_parts; }
    /// Runs `fn` on completion, or inside this call when the load is already done. Dropped if `owner` dies.
    CallbackId OnCompleted(std::function<void(AssetListLoad&)> fn, const TrackedObject* owner = nullptr) {
        if (!fn) return AddCallback(nullptr, owner);
        return AddCallback([this, fn = std::move(fn)] { fn(*this); }, owner);
    }

private:
    friend class AssetCatalogue;
    /// Completes once every part is done.
    void Check(const std::string& typeName) {
        std::size_t failed = 0;
        const std::string* firstError = nullptr;
        for (const auto& p : m_parts) {
            if (!p->IsDone()) return;
            if (p->Failed()) {
                if (!firstError) firstError = &p->Error();
                ++failed;
            }
        }
        if (failed > 0) {
            std::string error = "Error on load " + typeName + " by key '" + m_label + "': " + std::to_string(failed) +
                                " of " + std::to_string(m_parts.size()) + " assets failed (first: " + *firstError + ")";
            log::Error(error);
            Finish(false, std::move(error));
            return;
        }
        m_results.clear();
        for (const auto& p : m_parts) m_results.push_back(p->Result());
        Finish(true);
    }

    std::string m_label;
    std::vector<std::shared_ptr<AssetLoad<T>>> m_parts;
    std::vector<T*> m_results;
};

}  // namespace engine
