#pragma once
// Shared pieces of the result-screen tests: a module and two panels to put in the result list (one of them
// the gift panel whose hide ends the walk), and a rig that runs the game flow with the game's own result
// screens on the test content set, with a journal of what the screens did, frame by frame.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/GameCoreTestSupport.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/signals/PanelSignals.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/results/ResultScreenData.h"
#include "modules/base/Module.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/signals/ModuleSignals.h"

namespace gamecore_test::results {

/// A feature module to show by name from the result list.
class GiftTestModule final : public ::Modules::Core::Modules::Scripts::Base::Module {
public:
    static void Describe(engine::TypeBuilder<GiftTestModule>& t) {
        t.Name("GameCoreTests.Results.GiftTestModule").Base<::Modules::Core::Modules::Scripts::Base::Module>();
    }
};

/// A plain panel to show by reference from the result list.
class StarsTestPanel final : public Korvo::Core::UI::UIPanel {
public:
    static void Describe(engine::TypeBuilder<StarsTestPanel>& t) {
        t.Name("GameCoreTests.Results.StarsTestPanel").Base<Korvo::Core::UI::UIPanel>();
    }
};

/// Stands in for the game screens' gift panel, known to the sequence by its class name.
class BonusLevelGiftPanelDouble final : public Korvo::Core::UI::UIPanel {
public:
    static void Describe(engine::TypeBuilder<BonusLevelGiftPanelDouble>& t) {
        t.Name("UI.Panels.BonusLevelGiftPanel").Base<Korvo::Core::UI::UIPanel>();
    }
};

/// Sets a described field of a component the way content does.
template <class T, class C>
void SetField(C& component, const char* name, T value) {
    const engine::FieldInfo* field = component.Type()->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<T*>(field->Address(component.TypedSelf())) = std::move(value);
}

inline constexpr const char* kGiftModule = "GiftTestModule";
inline constexpr const char* kGiftModuleConfig = "9e5a0c1f2b3d4e5f6a7b8c9d0e1f2a02";
inline constexpr const char* kStarsPanel = "9e5a0c1f2b3d4e5f6a7b8c9d0e1f2a03";
inline constexpr const char* kGiftPanel = "9e5a0c1f2b3d4e5f6a7b8c9d0e1f2a04";
/// A module config named as the game's own gift module whose template does not exist: its show starts, then fails.
inline constexpr const char* kBrokenModuleConfig = "9e5a0c1f2b3d4e5f6a7b8c9d0e1f2a06";
inline constexpr const char* kBrokenModule = "BrokenGiftModule";

using Item = GC::Model::GameCoreConfig::ResultScreenItem;
using ItemType = Item::ResultScreenType;

inline Item ResultItem() {
    Item item;
    item.m_resultType = ItemType::Result;
    return item;
}
inline Item ModuleItem(std::string name, bool onWin, bool onDefeat) {
    Item item;
    item.m_resultType = ItemType::Module;
    item.m_moduleName = std::move(name);
    item.m_onWin = onWin;
    item.m_onDefeat = onDefeat;
    return item;
}
inline Item PanelItem(const std::string& guid, bool onWin, bool onDefeat) {
    Item item;
    item.m_resultType = ItemType::UiPanel;
    item.m_panelReference = ::Modules::Core::Modules::Scripts::References::PanelAssetReference(guid);
    item.m_onWin = onWin;
    item.m_onDefeat = onDefeat;
    return item;
}

/// One line per thing the screens did, with its frame: "show ResultPanel", "start hide ResultPanel",
/// "hide ResultPanel", "show module GiftTestModule", "hide module GiftTestModule", "menu", "restart".
struct Line {
    long frame;
    std::string text;
};

/// The flow with the game's result screens; the test module's config is added to the module list.
class ResultsRig : public FlowRig {
public:
    ResultsRig() {
        resultScreens = Results::Game;
        engine::TypeOf<GiftTestModule>();
        engine::TypeOf<StarsTestPanel>();
        // Where the game's own gift panel is registered (the game's types), it serves instead of the double.
        if (!engine::TypeRegistry::Instance().Find("UI.Panels.BonusLevelGiftPanel")) engine::TypeOf<BonusLevelGiftPanelDouble>();
        AddModuleConfig(kGiftModuleConfig);
        Host().On("isAdReady", [this](const engine::HostCall& c, std::string&) -> std::optional<engine::HostValue> {
            auto it = ready.find(*c.Arg<std::string>(0));
            return it != ready.end() && it->second;
        });
        Host().SetAnswer("isAdBeOpenInLevel", true);
        // The publisher's sound player, as the start scene holds it (injected from the project container): the lose
        // panel and the bars play sounds.
        if (const engine::AssetLocation* player = Catalogue().Find("Publisher/SoundPlayer"))
            if (auto* asset = dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*player)))
                engine::Instantiate(*asset, nullptr, &Project());
    }

    /// Adds the module config with this GUID to the module list (before Start).
    void AddModuleConfig(const char* guid) {
        namespace Loading = ::Modules::Core::Modules::Scripts::Loading;
        auto* loaders = dynamic_cast<engine::ConfigAsset*>(Catalogue().LoadNow(*Catalogue().Find("Resources/LoaderConfigs")));
        // A reference made in code starts unresolved: resolve it as reading the content would.
        engine::AssetRef<Loading::LoadingModuleConfig> config;
        static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeTrait<decltype(config)>::Get())
            .Set(&config, guid, Catalogue().LoadNow(*Catalogue().Find(guid)));
        loaders->As<Loading::LoaderConfigs>()->m_configs.push_back(config);
    }

    /// The host as the tests script it: "isAdReady" answers from `ready` (false for a placement not in it), every
    /// placement may open in every level, and videos wait for AnswerVideo.
    std::map<std::string, bool> ready;
    engine::HostBridge& Bridge() { return rt.Rt().Get<engine::HostBridge>(); }
    engine::ScriptedHost& Host() { return *Bridge().HostAs<engine::ScriptedHost>(); }
    /// The host answers the video of `placement` (0 success, 1 failed; not a repeat, so no bonus coins);
    /// delivered on the next frame, which this steps.
    void AnswerVideo(const std::string& placement, int adResult) {
        Bridge().PostMessage("ADManager", "VideoCallBack",
                             R"({"adName":")" + placement + R"(","adResult":)" + std::to_string(adResult) +
                                 R"(,"isPlayAgain":1})");
        rt.Step();
    }
    /// Host calls of `method` whose first argument is `placement`.
    std::size_t Calls(const std::string& method, const std::string& placement) {
        std::size_t n = 0;
        for (const auto* e : Bridge().Journal().Calls(method))
            if (const std::string* first = e->call.Arg<std::string>(0); first && *first == placement) ++n;
        return n;
    }

    /// The result list of the game-core config (set before Start).
    std::vector<Item>& Items() { return Config().m_resultScreenItems; }

    /// Starts the flow, attaches the journal and steps to the first sub-level (through the menu's start button
    /// past the first level).
    void StartToLevel(const std::function<void(UserModelT&)>& seed = nullptr) {
        Start(seed);
        AttachJournal();
        ASSERT_TRUE(rt.StepUntil([&] { return State() == "CustomSubLevelStartState" || State() == "CustomMenuState"; }, 120));
        if (State() == "CustomMenuState") Hub().OnStateComplete();
        ASSERT_TRUE(StepUntilState("CustomSubLevelStartState"));
    }

    ~ResultsRig() { DetachJournal(); }

    std::vector<Line> journal;
    /// The journal's texts, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Line& l : journal) out.push_back(l.text);
        return out;
    }
    /// The frame of the first line reading `text`; -1 when there is none.
    long FrameOf(const std::string& text) const {
        for (const Line& l : journal)
            if (l.text == text) return l.frame;
        return -1;
    }
    std::size_t CountOf(const std::string& text) const {
        std::size_t n = 0;
        for (const Line& l : journal) n += l.text == text;
        return n;
    }

    using FlowRig::Shown;
    bool Shown(const std::string& panelClass) { return PanelShown(panelClass); }
    bool ShownGuid(const std::string& guid) { return Ui().IsShow(guid); }
    ::Modules::Core::Modules::Scripts::Controller::ModulesController& Modules() {
        return *Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    }
    Korvo::ResultScreen::DataModel::ResultScreenData& ResultData() {
        return *Project().Resolve<Korvo::ResultScreen::DataModel::ResultScreenData>();
    }

private:
    static std::string ShortName(const Korvo::Core::UI::UIPanel* panel) {
        if (!panel || !panel->Type()) return "?";
        const std::string& full = panel->Type()->FullName();
        return full.substr(full.find_last_of('.') + 1);
    }
    void Add(std::string text) { journal.push_back({static_cast<long>(rt.Time().FrameCount()), std::move(text)}); }

    void AttachJournal() {
        m_showToken = Ui().EventPanelShow.AddListener([this](Korvo::Core::UI::UIPanel* p) { Add("show " + ShortName(p)); });
        m_hideToken = Ui().EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel* p) { Add("hide " + ShortName(p)); });
        auto& bus = *Project().Resolve<engine::SignalBus>();
        using Korvo::Modules::Core::Ui::Scripts::Signals::StartHidePanelSignal;
        namespace Signals = ::Modules::Core::Modules::Scripts::Signals;
        m_tokens.push_back(bus.Subscribe<StartHidePanelSignal>(
            [this](const StartHidePanelSignal& s) { Add("start hide " + ShortName(s.Panel())); }));
        m_tokens.push_back(bus.Subscribe<Signals::ShowModuleSignal>(
            [this](const Signals::ShowModuleSignal& s) { Add("show module " + s.ModuleName); }));
        m_tokens.push_back(bus.Subscribe<Signals::HideModuleSignal>(
            [this](const Signals::HideModuleSignal& s) { Add("hide module " + s.ModuleName); }));
        m_menuToken = Hub().OnReturnToMenuEvent().Add([this] { Add("menu"); });
        m_restartToken = Hub().OnLevelRestartEvent().Add([this] { Add("restart"); });
    }
    /// The game is torn down after this rig's members (its panels and modules may still hide then): the journal
    /// stops listening first.
    void DetachJournal() {
        if (auto* bus = Project().TryResolve<engine::SignalBus>())
            for (const auto& token : m_tokens) bus->Unsubscribe(token);
        m_tokens.clear();
        if (auto* ui = Project().TryResolve<Korvo::Core::UI::UIManager>()) {
            ui->EventPanelShow.RemoveListener(m_showToken);
            ui->EventPanelHide.RemoveListener(m_hideToken);
        }
        if (auto* hub = Project().TryResolve<Korvo::GameCore::Gameplay::StateManagerProxy>()) {
            if (m_menuToken) hub->OnReturnToMenuEvent().Remove(m_menuToken);
            if (m_restartToken) hub->OnLevelRestartEvent().Remove(m_restartToken);
        }
        m_menuToken = m_restartToken = 0;
    }

    std::vector<engine::SignalToken> m_tokens;
    engine::ListenerToken m_showToken = 0;
    engine::ListenerToken m_hideToken = 0;
    Korvo::GameCore::Gameplay::CallbackToken m_menuToken = 0;
    Korvo::GameCore::Gameplay::CallbackToken m_restartToken = 0;
};

}  // namespace gamecore_test::results
