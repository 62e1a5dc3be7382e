#pragma once
// The preferences-store implementation of IStorage: one saved-game JSON text per persisted object.
#include <string>
#include <string_view>

#include "framework/storage/IStorage.h"

namespace engine {
class Preferences;
class PreferencesService;
}  // namespace engine

namespace Korvo::Storage {

class Storage final : public IStorage {
public:
    /// Appended to a key to keep a stored text that could not be read ("<key>.unreadable").
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    /// Uses the project's PreferencesService, which the container injects.
    Storage() = default;
    /// Uses `store` directly.
    explicit Storage(engine::Preferences& store) : m_store(&store) {}

    engine::Observable<bool> HasProperty(const std::string& key) override;
    /// On a text that cannot be read: logs "Error on load {0} by key '{1}': {2}\r\n{3}", keeps the text under
    /// key + kUnreadableSuffix, gives the target a record with its class's defaults, saves that record under the
    /// key (so the next start is clean) and reports false. A failure in the target's post-load steps is logged
    /// the same way and reports false, with the new record already assigned.
    engine::Observable<bool> Load(IPersistence& target, const std::string& key) override;
    void Save(const IPersistence& source, const std::string& key) override;

    static void Describe(engine::TypeBuilder<Storage>& t);

private:
    /// nullptr (after an error in the log) when there is neither a store nor a preferences service.
    engine::Preferences* Store();
    bool LoadNow(IPersistence& target, const std::string& key);

    engine::PreferencesService* m_preferences = nullptr;
    engine::Preferences* m_store = nullptr;
};

}  // namespace Korvo::Storage
