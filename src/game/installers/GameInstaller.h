#pragma once
// The game's configuration installer (the resource "ConfigsInstaller"): the game's config assets, the player's
// fighter made from its template, and every game signal, for the whole run.
#include <memory>
#include <string>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "framework/waiters/AbstractWaiter.h"
#include "modules/loading/ModuleInstallers.h"

namespace Installers {

class GameInstaller final : public Modules::Core::Modules::Scripts::Loading::ConfigsInstaller {
public:
    /// Binds the config assets, starts loading the player's fighter template (a start-up waiter makes the
    /// fighter once it is in, before the game-core module and the levels are made) and declares the game
    /// signals.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<GameInstaller>& t);

    /// The template whose root carries the player's fighter.
    engine::AssetRef<engine::TemplateAsset> m_playerPrefabReference;
};

/// Holds start-up until the player's template has loaded, then makes the fighter from it and binds its Player
/// component in the container it was injected from: once, kept for the run. A template that fails to load, or
/// whose root has no Player, is an error in the log; the wait still ends with success, so start-up goes on
/// without a player.
class PlayerTemplateWaiter final : public Korvo::Core::Platform::Waiters::AbstractWaiter {
public:
    /// After the country look-up, before the game event's waiter.
    static constexpr int kOrder = -90;

    PlayerTemplateWaiter() = default;
    PlayerTemplateWaiter(std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> load, std::string key)
        : m_load(std::move(load)), m_key(std::move(key)) {}

    int Order() const override { return kOrder; }

    static void Describe(engine::TypeBuilder<PlayerTemplateWaiter>& t);

protected:
    void Execute() override;

private:
    void OnLoaded(engine::AssetLoad<engine::TemplateAsset>& load);

    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> m_load;
    std::string m_key;
    bool m_made = false;
    engine::Container* m_container = nullptr;  // injected: the container the player goes into
};

}  // namespace Installers
