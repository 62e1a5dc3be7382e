#pragma once
// The handle overlay of the game panel: while it is shown, one marker (DummyViewElement) over every pose handle
// of the player's rig that was active at the show. Showing loads the marker template (the markers are built at
// once when it is loaded already, else when the load completes) and rebuilds the markers; hiding destroys them.
// Each frame the markers follow their handles, last first; a destroyed marker leaves the list.
#include <memory>
#include <vector>

#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class AssetCatalogue;
class Container;
class SceneObject;
class SignalBus;
}  // namespace engine
namespace Korvo::Core::UI {
class UIManager;
}
namespace Managers {
class CamerasManager;
}
namespace Mono::Person::Player {
class Player;
}

namespace UI::Widgets {

class DummyViewElement;

class DummyView final : public ::Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    DummyView();

    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;

    /// The markers alive now, in the order built.
    std::vector<DummyViewElement*> Elements() const;

    static void Describe(engine::TypeBuilder<DummyView>& t);

    engine::AssetRef<engine::TemplateAsset> m_viewReference;
    engine::Handle<engine::SceneObject> m_viewParentTransform;

protected:
    void Update() override;

private:
    void OnViewLoad(engine::AssetLoad<engine::TemplateAsset>& load);
    void InitElements(const engine::TemplateAsset& asset);
    void ClearElements();

    engine::Handle<Mono::Person::Player::Player> m_player;         // injected
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;        // injected: the UI camera
    engine::Handle<Managers::CamerasManager> m_camerasManager;     // injected: the game camera
    engine::SignalBus* m_signalBus = nullptr;                      // injected
    engine::AssetCatalogue* m_catalogue = nullptr;                 // injected: the marker template
    engine::Container* m_container = nullptr;                      // injected: makes the markers
    std::vector<engine::Handle<DummyViewElement>> m_elements;
    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> m_load;
    engine::AsyncOperation::CallbackId m_loadCallback = 0;
};

}  // namespace UI::Widgets
