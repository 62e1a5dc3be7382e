#pragma once
// Loads a panel template, instantiates it on the layer of its sort order, initialises and shows it; completes
// when the panel's state is Show.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/commands/PanelCommand.h"

namespace engine {
class SceneObject;
class TemplateAsset;
class TweenManager;
}  // namespace engine

namespace Korvo::Core::UI {
class PanelLayer;
class UIManager;
}  // namespace Korvo::Core::UI

namespace Korvo::Modules::Core::Catalogue::Assets {
class AssetsProvider;
}

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

class ShowPanelCommand final : public PanelCommand {
public:
    using Factory = engine::Factory<ShowPanelCommand, std::string, engine::SceneObject*, Korvo::Core::UI::UIPanelDataPtr,
                                    engine::Container*, bool>;

    /// `injectContainer` instantiates the panel (it must not be null when the show starts).
    ShowPanelCommand(std::string panelId, engine::SceneObject* uiCamera, Korvo::Core::UI::UIPanelDataPtr data,
                     engine::Container* injectContainer, bool isInstanceAnim);
    ~ShowPanelCommand() override;

    static void Describe(engine::TypeBuilder<ShowPanelCommand>& t);

    /// Raised when the template has loaded, before the instance exists.
    engine::ListenerList<> PanelLoadedEvent;
    /// True once the template has loaded.
    bool PanelLoaded() const { return m_panelLoaded; }
    /// The layer the panel was put on; nullptr before (or once it was destroyed).
    Korvo::Core::UI::PanelLayer* PanelLayerOf() const;

protected:
    void Start() override;

private:
    void OnTemplateLoaded(engine::TemplateAsset* panelTemplate);
    void CheckState();
    void DestroyCanceledPanel();

    engine::Handle<engine::SceneObject> m_uiCamera;
    Korvo::Core::UI::UIPanelDataPtr m_data;
    engine::Container* m_container;
    bool m_isInstanceAnim;
    engine::Disposable m_disposable;
    engine::Handle<Korvo::Core::UI::PanelLayer> m_panelLayer;
    bool m_panelLoaded = false;
    bool m_checkDone = false;
    Korvo::Modules::Core::Catalogue::Assets::AssetsProvider* m_assetsProvider = nullptr;  // injected
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                // injected
    engine::TweenManager* m_tweens = nullptr;                                              // injected
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
