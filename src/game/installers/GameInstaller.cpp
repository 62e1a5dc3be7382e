/*
 * Binds the game's configs, services and signals, and makes the player's fighter from a template
 * that loads asynchronously. GameInstaller starts the load and hands it to a PlayerTemplateWaiter
 * bound as an IWaiter. Once executed, the waiter subscribes to the load, and OnLoaded instantiates
 * the template, binds its Player and completes the wait. The waiter reports success on each of its
 * paths, so a failed load costs the player but does not stop start-up.
 */
#include "game/installers/GameInstaller.h"

#include "engine/core/TypeRegistry.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "fighters/player/Player.h"
#include "framework/interfaces/IWaiter.h"
#include "gameconfig/GameSignals.h"
#include "meta/gifts/CurrencyProgressGftModel.h"
#include "meta/shop/DefaultItemsInstaller.h"
#include "publisher/autointerstitial/AutoInterstitial.h"

namespace Installers {

void GameInstaller::Describe(engine::TypeBuilder<GameInstaller>& t) {
    t.Name("Installers.GameInstaller").Base<Modules::Core::Modules::Scripts::Loading::ConfigsInstaller>();
    t.Field("m_playerPrefabReference", &GameInstaller::m_playerPrefabReference);
}

void GameInstaller::InstallBindings(engine::Container& container) {
    engine::log::Warning("GameInstaller -> InstallBindings()");
    ConfigsInstaller::InstallBindings(container);

    auto* catalogue = container.Resolve<engine::AssetCatalogue>();
    if (!m_playerPrefabReference.IsValid()) {
        engine::log::Error("GameInstaller -> InstallBindings(): m_playerPrefabReference is not set; no Player is bound.");
    } else if (catalogue) {
        auto load = catalogue->LoadAsync<engine::TemplateAsset>(m_playerPrefabReference.Key());
        // The waiter takes over the load handle, which would otherwise go out of scope when this
        // method returns.
        auto waiter = std::make_shared<PlayerTemplateWaiter>(std::move(load), m_playerPrefabReference.Key());
        container.Bind<Korvo::Core::Platform::Interfaces::IWaiter>().To<PlayerTemplateWaiter>().FromInstance(waiter);
        // The waiter is built here with make_shared and not by the container, so it is queued to
        // receive its injected fields. OnLoaded binds no Player while m_container is null.
        container.QueueForInject(*waiter);
    }

    if (auto* bus = container.Resolve<engine::SignalBus>()) Levels::Signals::DeclareGameSignals(*bus);

    // The game's default items (the shop module's own installer leaves them out): run once the container has
    // installed everything, after the player's records have loaded.
    container.BindInterfacesAndSelfTo<Korvo::Modules::Shop::CustomDefaultItemsInstaller>().AsSingle();
    // The auto-interstitial timers live with the game scene; the container disposes them with it.
    container.BindInterfacesAndSelfTo<AutoInterstitial::AutoInterstitialPlayerInactivityManager>().AsCached().NonLazy();
    container.BindInterfacesAndSelfTo<AutoInterstitial::AutoInterstitialPlayerNotSeenAdsManager>().AsCached().NonLazy();
    // The stars-bag gift's bookkeeping, one for the game scope: its current gift and the saved stars carry
    // from one result screen to the next.
    container.BindInterfacesAndSelfTo<Korvo::Modules::Gifts::CurrencyProgressGftModel>().AsCached();
}

void PlayerTemplateWaiter::Describe(engine::TypeBuilder<PlayerTemplateWaiter>& t) {
    t.Name("Installers.PlayerTemplateWaiter").Base<Korvo::Core::Platform::Waiters::AbstractWaiter>();
    t.Inject(&PlayerTemplateWaiter::m_container);
}

void PlayerTemplateWaiter::Execute() {
    // A waiter that has already run OnLoaded, or was built without a load, has nothing to wait for
    // and completes at once.
    if (m_made || !m_load) {
        Complete(true);
        return;
    }
    // Complete is not called here: the wait stays open until the load reports through OnLoaded.
    m_load->OnCompleted([this](engine::AssetLoad<engine::TemplateAsset>& load) { OnLoaded(load); }, this);
}

void PlayerTemplateWaiter::OnLoaded(engine::AssetLoad<engine::TemplateAsset>& load) {
    // Set before the checks below, so a failed attempt counts too: a second Execute completes at
    // once and does not try the template again.
    m_made = true;
    const engine::TemplateAsset* asset = load.Result();
    if (!asset || !m_container) {
        engine::log::Error("GameInstaller: the player template '" + m_key + "' did not load; no Player is bound.");
        Complete(true);
        return;
    }
    engine::SceneObject* root = engine::Instantiate(*asset, nullptr, m_container);
    auto* fighter = root ? root->GetComponent<Mono::Person::Player::Player>() : nullptr;
    if (!fighter) {
        engine::log::Error("GameInstaller: the root of the player template '" + m_key +
                           "' carries no Player; no Player is bound.");
        // The new object is of no use without a Player, so it is destroyed and not left in the
        // world. The fighter is also null when root is, hence the test.
        if (root) engine::Destroy(root);
        Complete(true);
        return;
    }
    // The binding made next refers to a component of this object, so the object must not go away
    // with the scene that is current now.
    root->World().DontDestroyOnLoad(root);
    m_container->BindComponentAs(*fighter, engine::TypeOf<Mono::Person::Player::Player>());
    Complete(true);
}

}  // namespace Installers
