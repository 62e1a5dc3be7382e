#pragma once
// The coins panel as the game shows it: the content template instantiated through the project container under
// a canvas, with the profile, the signal bus (CoinsAwaiter declared) and a panel manager bound.
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "framework/ui/UIInstaller.h"
#include "framework/ui/UIManager.h"
#include "modules/ModulesTestSupport.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/panels/CoinsPanel.h"

namespace modules_test {

using CoinsAwaiterT = Modules::Core::Modules::Scripts::Signals::CoinsAwaiter;
using CoinsPanelT = Modules::Core::Modules::Scripts::UI::Panels::CoinsPanel;

inline constexpr const char* kCoinsPanelGuid = "769d8bc14c8f459fa3aad8989f70d8ff";

class CoinsPanelStage {
public:
    explicit CoinsPanelStage(engine::TestRuntime& rt, const fs::path& folder) : m_rt(rt), m_models(rt.Rt(), folder) {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        engine::TypeOf<Korvo::Core::UI::AnimatorControllerSource>();
        m_catalogue = &rt.Rt().Get<engine::AssetCatalogue>();
        m_catalogue->Index(fs::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal());

        engine::Container& container = m_models.Container();
        engine::SignalBusInstaller::Install(container);
        Korvo::Core::UI::Main::Installer::DeclarePanelSignals(container);
        m_bus = container.Resolve<engine::SignalBus>();
        m_bus->DeclareSignal<CoinsAwaiterT>();
        // The panel manager with what it injects: the panel tables and the panel command factories.
        Korvo::Core::BindFrameworkServices(container);
        Korvo::Core::UI::Main::Installer::BindPanelCommandFactories(container);
        m_uiManager = rt.Create("UIManager")->AddComponent<Korvo::Core::UI::UIManager>();
        container.Inject(*m_uiManager);
        container.BindInstance<Korvo::Core::UI::UIManager>(m_uiManager);

        m_canvas = rt.Create("Canvas");
        m_canvas->AddComponent<engine::Canvas>();
        m_canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
        m_sender = rt.Create("RewardButton", &m_canvas->GetTransform());
        m_sender->GetTransform().SetPosition({300.0f, 600.0f, 0.0f});

        m_models.User().Load();
        m_models.User().SetCoinsCount(100.0);
    }

    Models& GetModels() { return m_models; }
    UserT& User() { return m_models.User(); }
    engine::SignalBus& Bus() { return *m_bus; }
    engine::SceneObject* Sender() { return m_sender; }
    Korvo::Core::UI::UIManager& Ui() { return *m_uiManager; }
    engine::AssetCatalogue& Catalogue() { return *m_catalogue; }

    /// A new panel from the content template, initialised (no data) and shown.
    CoinsPanelT* ShowPanel() {
        CoinsPanelT* panel = MakePanel();
        panel->Initialize();
        panel->ShowPanel();
        return panel;
    }
    CoinsPanelT* MakePanel() {
        const engine::AssetLocation* location = m_catalogue->FindByGuid(kCoinsPanelGuid);
        auto* tmpl = dynamic_cast<engine::TemplateAsset*>(m_catalogue->LoadNow(*location));
        engine::SceneObject* root = engine::Instantiate(*tmpl, &m_canvas->GetTransform(), &m_models.Container());
        return root->GetComponent<CoinsPanelT>();
    }

    /// The text of the panel's counter.
    static std::string Counter(const CoinsPanelT& panel) {
        engine::Transform* value = panel.Object().GetTransform().Find("Content/Value");
        return value ? value->Object().GetComponent<engine::Text>()->GetText() : std::string("<none>");
    }
    /// Coin images in flight: the pool's clones that are switched on (the prototype itself stays off).
    static int CoinsInFlight(const CoinsPanelT& panel) {
        engine::Transform* coins = panel.Object().GetTransform().Find("FlyingCoins");
        int active = 0;
        for (engine::Transform* child : coins->Children())
            if (child->Object().ActiveSelf()) ++active;
        return active;
    }

    /// Announces `amount` from the sender, with a callback that counts its runs.
    void Announce(double amount, int* callbackRuns) {
        m_bus->Fire(CoinsAwaiterT(amount, m_sender, [callbackRuns] {
            if (callbackRuns) ++*callbackRuns;
        }));
    }

    /// Steps frames until `done` holds, recording every new counter text.
    std::vector<std::string> StepRecording(const CoinsPanelT& panel, const std::function<bool()>& done,
                                           int maxFrames = 400) {
        std::vector<std::string> texts{Counter(panel)};
        for (int i = 0; i < maxFrames && !done(); ++i) {
            m_rt.Step();
            if (Counter(panel) != texts.back()) texts.push_back(Counter(panel));
        }
        return texts;
    }

private:
    engine::TestRuntime& m_rt;
    Models m_models;
    engine::AssetCatalogue* m_catalogue = nullptr;
    engine::SignalBus* m_bus = nullptr;
    Korvo::Core::UI::UIManager* m_uiManager = nullptr;
    engine::SceneObject* m_canvas = nullptr;
    engine::SceneObject* m_sender = nullptr;
};

}  // namespace modules_test
