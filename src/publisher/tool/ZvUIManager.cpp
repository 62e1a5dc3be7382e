/*
 * Brings up the publisher tool's UI and runs its exit dialogue. StartUI starts the chain:
 * StartZoRide instantiates the two templates, and the root's Awake then publishes itself and files
 * its panels by class, which Show and Hide look up. Update polls the Back key; OnBack either hands
 * over to the host's exit dialog or opens ExitPanel and sets isQuit. That flag blocks further Back
 * presses until the panel's continue or close button clears it.
 */
#include "publisher/tool/ZvUIManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/TJ.h"
#include "publisher/bridge/CoreManager.h"
#include "publisher/host/CallActivity.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/tool/StaticInstance.h"

namespace ZORIDE {

void ExitPanel::Describe(engine::TypeBuilder<ExitPanel>& t) {
    t.Name("ZORIDE.ExitPanel").Base<UIBase>();
    t.Field("ButExit", &ExitPanel::ButExit);
    t.Field("ButContinue", &ExitPanel::ButContinue);
    t.Field("ButClose", &ExitPanel::ButClose);
}

void ExitPanel::Start() {
    if (engine::Button* exit = ButExit.Get())
        exit->OnClick().AddListener(
            [this] {
                engine::log::Info("退出游戏");
                if (Zv::ToolManager* tool = Zv::ToolManager::Instance(Rt())) tool->ApplicationExit();
            },
            this);
    // Shared by continue and close. The listeners capture it by copy because this local is gone
    // once Start returns, long before a click.
    auto back = [this](const char* line) {
        engine::log::Info(line);
        // Without this reset OnBack would keep returning early and the Back key would stay dead
        // after the panel closes.
        if (ZvUIManager* ui = ZvUIManager::Inst(Rt())) ui->SetIsQuit(false);
        Hide();
    };
    if (engine::Button* b = ButContinue.Get()) b->OnClick().AddListener([back] { back("继续游戏"); }, this);
    if (engine::Button* b = ButClose.Get()) b->OnClick().AddListener([back] { back("关闭退出界面"); }, this);
}

void ExitPanel::Show(const std::string& data) {
    UIBase::Show(data);
    // Show and Hide must stay paired, since Show adds one hide of the other frame and Hide
    // releases one. The isQuit check in OnBack keeps repeated Back presses from adding more.
    if (YuansHTPanel* overlay = YuansHTPanel::Instance(Rt())) {
        overlay->SetYuans(true);
        overlay->SetHTState(false);
    }
}

void ExitPanel::Hide() {
    UIBase::Hide();
    if (YuansHTPanel* overlay = YuansHTPanel::Instance(Rt())) {
        overlay->SetYuans(false);
        overlay->SetHTState(true);
    }
}

ZvUIManager::ZvUIManager() { SetTicks(engine::kTickUpdate); }

void ZvUIManager::Describe(engine::TypeBuilder<ZvUIManager>& t) {
    t.Name("ZORIDE.ZvUIManager").Base<engine::Component>();
    t.Field("versionsText", &ZvUIManager::versionsText);
}

ZvUIManager* ZvUIManager::Inst(engine::Runtime& runtime) { return Publisher::StaticInstance<ZvUIManager>::Get(runtime); }

namespace {
// Active below `root`: every object from it up to `root` is switched on. (While the tree wakes, the children
// do not count as active in the hierarchy yet.)
bool ActiveBelow(const engine::SceneObject& object, const engine::SceneObject& root) {
    // Climbs from the object towards the scene root and stops at the first switched-off object.
    // Running out of parents without meeting `root` gives false.
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (!t->Object().ActiveSelf()) return false;
        if (&t->Object() == &root) return true;
    }
    return false;
}
}  // namespace

void ZvUIManager::Awake() {
    // StartZoRide tests this entry through Inst, so once it is set a later call does not create a
    // second UI root.
    Publisher::StaticInstance<ZvUIManager>::Set(Rt(), this);
    std::vector<UIBase*> panels = Object().GetComponentsInChildren<UIBase>(true);
    std::erase_if(panels, [this](UIBase* p) { return !p->Enabled() || !ActiveBelow(p->Object(), Object()); });
    engine::log::Info("uiBase:" + std::to_string(panels.size()));
    for (UIBase* panel : panels) {
        // The dynamic class of the panel is the key, so Show<ExitPanel> finds an ExitPanel but no
        // entry filed under a base class. The first panel of a class wins: with one ExitPanel and
        // two CoinAwardPanels the log says 3, yet two are registered.
        const std::type_index type(typeid(*panel));
        if (DicUIPanel.count(type)) continue;
        engine::log::Info("添加");
        DicUIPanel.emplace(type, panel);
        typeName.push_back(panel->Type() ? panel->Type()->FullName() : std::string(type.name()));
        uibase.emplace_back(panel);
    }
}

void ZvUIManager::Start() {
    Publisher::TJ::App_home_show(Rt());
    if (engine::Text* text = versionsText.Get()) {
        text->SetRichText(false);  // the host's text, shown as written
        text->SetText(CallActivity::DebugVersions(Rt()));
    }
    AdManager::Instance(Rt()).OpenAd(ADNAME::banner);
}

void ZvUIManager::Show(std::type_index type, const std::string& data) {
    auto it = DicUIPanel.find(type);
    if (it == DicUIPanel.end()) return;
    // The map holds handles, so a panel destroyed after Awake leaves an entry that yields null and
    // is skipped.
    if (UIBase* panel = it->second.Get()) panel->Show(data);
}

void ZvUIManager::Hide(std::type_index type) {
    auto it = DicUIPanel.find(type);
    if (it == DicUIPanel.end()) return;
    if (UIBase* panel = it->second.Get()) panel->Hide();
}

void ZvUIManager::OnBack() {
    // The host's dialog takes precedence. This path leaves isQuit alone, so the next Back press
    // asks the host again.
    Zv::PayManager* pay = Zv::PayManager::Instance(Rt());
    if (pay && pay->IsSupportExit()) {
        pay->OpenExitGame();
        return;
    }
    if (isQuit) return;
    // Every write of the preferences store is on disk when it returns: nothing is left to save here.
    AdManager::Instance(Rt()).OpenAd(ADNAME::exit_game);
    isQuit = true;
    Show<ExitPanel>("");
}

void ZvUIManager::Update() {
    engine::Input& input = Rt().Get<engine::Input>();
    if (input.BackPressedThisFrame()) OnBack();
    const bool unpause = input.GetKeyUp('b');
    const bool pause = input.GetKeyUp('n');
    // The listener keys are for people testing a build: only where the host's debug menu is on.
    if ((!unpause && !pause) || !CallActivity::DebugMenu(Rt())) return;
    engine::AudioSystem& audio = Rt().Get<engine::AudioSystem>();
    // Logs the state before the change below.
    engine::log::Info(std::string("<<:") + (audio.ListenerPause() ? "True" : "False"));
    // N alone pauses the listener and B alone resumes it. If both are released in one frame,
    // `pause` is true and N wins.
    audio.SetListenerPause(pause);
}

}  // namespace ZORIDE

namespace Publisher {

namespace {
void Create(engine::Runtime& runtime, const char* path) {
    if (!engine::Resources::Exists(runtime, path)) return;
    const auto* asset = engine::Resources::Load<engine::TemplateAsset>(runtime, path);
    if (!asset) return;
    // With no parent given, the copy is a root object of its own, which is then kept across scene
    // loads.
    if (engine::SceneObject* root = engine::Instantiate(*asset, nullptr))
        runtime.Get<engine::SceneWorld>().DontDestroyOnLoad(root);
}
}  // namespace

void LoadingUIPanel::StartZoRide(engine::Runtime& runtime) {
    // Each template is tested by itself, so an existing UI root does not stop a missing overlay
    // from being created, or the reverse.
    if (!ZORIDE::ZvUIManager::Inst(runtime)) Create(runtime, kUIManagerPath);
    if (!ZORIDE::YuansHTPanel::Instance(runtime)) Create(runtime, kOverlayPath);
}

void StartUI::Describe(engine::TypeBuilder<StartUI>& t) { t.Name("StartUI").Base<engine::Component>(); }

void StartUI::Start() {
    TJ::App_loading_show(Rt());
    LoadingUIPanel::StartZoRide(Rt());
}

}  // namespace Publisher
