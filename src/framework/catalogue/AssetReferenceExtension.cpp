#include "framework/catalogue/AssetReferenceExtension.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"

namespace DevTools::Common {

void AssetReferenceExtension::LoadAssetReferenceAsync(engine::AssetCatalogue& catalogue, Table& pending,
                                                      const engine::AssetRef<engine::TemplateAsset>& reference,
                                                      Callback callback) {
    if (!catalogue.IsValidKey(reference.Key())) return;
    engine::TemplateAsset* loaded = reference.Get();
    if (!loaded) loaded = dynamic_cast<engine::TemplateAsset*>(catalogue.FindLoaded(reference.Key()));
    if (!loaded) {
        TryLoadAsset(catalogue, pending, reference, std::move(callback));
        return;
    }
    if (callback) callback(loaded);
}

void AssetReferenceExtension::TryLoadAsset(engine::AssetCatalogue& catalogue, Table& pending,
                                           const engine::AssetRef<engine::TemplateAsset>& reference,
                                           Callback callback) {
    auto load = catalogue.LoadAsync<engine::TemplateAsset>(reference.Key());
    auto& table = pending.m_eventLoadedDictionary;
    // The catalogue hands out the same operation for a load in flight, so the operation itself is the key.
    auto [it, added] = table.try_emplace(load.get());
    Table::Entry& entry = it->second;
    if (added) entry.load = load;
    entry.callbacks.push_back(std::move(callback));
    // Subscribed last: a load that is done already completes inside this call and finds its entry.
    std::weak_ptr<engine::AssetLoad<engine::TemplateAsset>> weak = load;
    const auto id = load->OnCompleted([&pending, weak](engine::AssetLoad<engine::TemplateAsset>&) {
        if (auto l = weak.lock()) OnLoadCompleted(pending, *l);
    });
    // Still there unless the subscription just ran it.
    auto again = table.find(load.get());
    if (again != table.end()) again->second.subscriptions.push_back(id);
}

void AssetReferenceExtension::OnLoadCompleted(Table& pending, engine::AssetLoad<engine::TemplateAsset>& load) {
    auto& table = pending.m_eventLoadedDictionary;
    auto it = table.find(&load);
    if (it == table.end()) return;
    Table::Entry entry = std::move(it->second);
    table.erase(it);
    for (auto id : entry.subscriptions) load.RemoveOnCompleted(id);
    engine::TemplateAsset* result = load.Result();
    for (auto& callback : entry.callbacks)
        if (callback) callback(result);
}

}  // namespace DevTools::Common
