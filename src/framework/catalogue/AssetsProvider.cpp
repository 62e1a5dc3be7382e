/*
 * Turns catalogue locations into typed loads and runs the start-up preload on top of them.
 * PreloadAssets gathers the loads of one label into a shared PreloadRun, then subscribes to each;
 * every completion lowers the run's counter, and the one that reaches zero calls Finish. Finish
 * logs failures and raises PreloadCompleted, so listeners must be added before PreloadAssets,
 * which may finish within the call.
 */
#include "framework/catalogue/AssetsProvider.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/assets/AssetCatalogue.h"

namespace Korvo::Modules::Core::Catalogue::Assets {

namespace {

// Waits for every preload part, then raises PreloadCompleted. Held by the parts' completion callbacks, so it
// lives exactly as long as the preload.
struct PreloadRun {
    AssetsProvider* provider = nullptr;
    // Watches the provider's m_alive; the raw provider pointer may be used only while this has not
    // expired.
    std::weak_ptr<int> providerAlive;
    std::vector<std::shared_ptr<engine::AssetLoadBase>> loads;
    std::size_t left = 0;
    bool finished = false;

    void Finish() {
        if (finished) return;
        finished = true;
        std::size_t failed = 0;
        for (const auto& load : loads)
            if (load->Failed()) ++failed;
        if (failed > 0) {
            engine::log::Error("AssetsProvider: PreloadAssets: " + std::to_string(failed) + " of " +
                               std::to_string(loads.size()) + " assets of the label '" +
                               std::string(AssetsProvider::kPreloadLabel) +
                               "' failed to load; the preload completes without them");
        }
        if (!providerAlive.expired()) provider->PreloadCompleted.Invoke();
    }
};

}  // namespace

void AssetsProvider::Describe(engine::TypeBuilder<AssetsProvider>& t) {
    t.Name("Korvo.Modules.Core.Catalogue.Assets.AssetsProvider");
    t.Inject(&AssetsProvider::m_catalogue);
}

engine::AssetCatalogue& AssetsProvider::Catalogue() const { return *m_catalogue; }

std::shared_ptr<engine::AssetLoadBase> AssetsProvider::LoadAsset(const engine::AssetLocation& location) {
    switch (location.type) {
        case engine::AssetType::Template:
            return Catalogue().LoadAsync<engine::TemplateAsset>(location);
        case engine::AssetType::Sound:
        case engine::AssetType::Sprite:
            // Loaded as plain Asset, one of the two load types PreloadAssets can subscribe to.
            return Catalogue().LoadAsync<engine::Asset>(location);
        default:
            return nullptr;
    }
}

void AssetsProvider::PreloadAssets() {
    if (!m_catalogue) {
        engine::log::Error("AssetsProvider: PreloadAssets: no catalogue was injected; the preload completes at once");
        PreloadCompleted.Invoke();
        return;
    }
    auto run = std::make_shared<PreloadRun>();
    run->provider = this;
    run->providerAlive = m_alive;
    try {
        for (const engine::AssetLocation* location : Catalogue().LocationsOfLabel(kPreloadLabel)) {
            // Unsupported kinds give nullptr and are left out, so they count neither as waited for
            // nor as failed.
            if (auto load = LoadAsset(*location)) run->loads.push_back(std::move(load));
        }
    } catch (const std::exception& e) {
        // A failure while gathering must not hold start-up: whatever started is still waited for.
        engine::log::Error(std::string("AssetsProvider: PreloadAssets: ") + e.what());
    }
    // Set to the full count before any subscription: with three loads, two of them done already,
    // the loop takes it from 3 to 1 and the last callback finishes the run.
    run->left = run->loads.size();
    if (run->left == 0) {
        run->Finish();
        return;
    }
    // Copied first: a load that is done already runs its callback inside the loop.
    const auto loads = run->loads;
    for (const auto& load : loads) {
        auto done = [run] {
            if (--run->left == 0) run->Finish();
        };
        if (auto* typed = dynamic_cast<engine::AssetLoad<engine::TemplateAsset>*>(load.get())) {
            typed->OnCompleted([done](auto&) { done(); });
        } else if (auto* any = dynamic_cast<engine::AssetLoad<engine::Asset>*>(load.get())) {
            any->OnCompleted([done](auto&) { done(); });
        } else {
            // Neither type matched, so no callback will come; counting it now lets the counter
            // still reach zero.
            done();
        }
    }
}

}  // namespace Korvo::Modules::Core::Catalogue::Assets
