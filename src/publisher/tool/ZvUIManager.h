#pragma once
// The publisher tool's UI root (template "UI/YQUIManager", kept across scene loads): it registers the tool's
// panels below it by class, shows the host's version text, opens the banner, and handles the Back key (the
// host's exit dialog, or the tool's exit panel with the exit interstitial).
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "publisher/tool/UIBase.h"

namespace engine {
class Text;
}

namespace ZORIDE {

/// Asks to leave: the exit button ends the app, continue and close go back to the game.
class ExitPanel final : public UIBase {
public:
    static void Describe(engine::TypeBuilder<ExitPanel>& t);
    void Start() override;
    /// Also switches the native-ad frame on and adds one hide of the cross-promotion frame.
    void Show(const std::string& data) override;
    /// Also switches the native-ad frame off and releases that hide.
    void Hide() override;

private:
    engine::Handle<engine::Button> ButExit;
    engine::Handle<engine::Button> ButContinue;
    engine::Handle<engine::Button> ButClose;
};

class ZvUIManager final : public engine::Component {
public:
    ZvUIManager();
    static void Describe(engine::TypeBuilder<ZvUIManager>& t);
    /// The one set on creation; nullptr before.
    static ZvUIManager* Inst(engine::Runtime& runtime);

    /// Shows (hides) the registered panel of class P; nothing when none is registered.
    template <class P>
    void Show(const std::string& data) {
        Show(std::type_index(typeid(P)), data);
    }
    template <class P>
    void Hide() {
        Hide(std::type_index(typeid(P)));
    }
    void Show(std::type_index type, const std::string& data);
    void Hide(std::type_index type);
    /// The registered panel of class P; nullptr when none.
    template <class P>
    P* Panel() const {
        auto it = DicUIPanel.find(std::type_index(typeid(P)));
        return it == DicUIPanel.end() ? nullptr : dynamic_cast<P*>(it->second.Get());
    }
    /// Class names of the registered panels, in order.
    const std::vector<std::string>& TypeNames() const { return typeName; }

    /// Set while the tool's exit panel is open; the Back key does nothing then.
    bool IsQuit() const { return isQuit; }
    void SetIsQuit(bool quit) { isQuit = quit; }

    /// Registers the active panels below it.
    void Awake() override;
    /// Home-screen event, version text, banner.
    void Start() override;
    /// The Back key; the listener keys B and N where the host's debug menu is on.
    void Update() override;

private:
    void OnBack();

    std::map<std::type_index, engine::Handle<UIBase>> DicUIPanel;
    std::vector<std::string> typeName;
    std::vector<engine::Handle<UIBase>> uibase;
    engine::Handle<engine::Text> versionsText;
    bool isQuit = false;
};

}  // namespace ZORIDE

namespace Publisher {

/// The first scene's hook that creates the tool's UI root and the publisher's ad overlay.
class LoadingUIPanel {
public:
    static constexpr const char* kUIManagerPath = "UI/YQUIManager";
    static constexpr const char* kOverlayPath = "UI/YQHTYSPanel";
    /// Unless they exist, instantiates the UI root and the overlay kept across scene loads; a missing template
    /// is skipped.
    static void StartZoRide(engine::Runtime& runtime);
};

/// On the first scene: sends the loading-screen event, then StartZoRide.
class StartUI final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<StartUI>& t);
    void Start() override;
};

}  // namespace Publisher
