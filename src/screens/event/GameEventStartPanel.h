#pragma once
// The event's announcement, shown by the menu's event button when a window begins: the time the event runs
// ("h:mm:ss", never below 0:00:00), a dancing person model, and a start button that opens the event.
#include <functional>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/storage/DateTime.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"

namespace engine {
class AssetCatalogue;
class Button;
class Container;
class Text;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAnalytics;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}
namespace UI {
class CustomUI3DObject;
}

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventStartPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    std::function<void()> EventStartBtnClicked = [] {};

    static void Describe(engine::TypeBuilder<GameEventStartPanelData>& t);
};

class GameEventStartPanel final : public Korvo::Core::UI::UiPanel<GameEventStartPanelData> {
public:
    static constexpr float kRefreshDelay = 1.0f;  ///< seconds before the time left is first written

    /// The base show; the start button armed; "event_show_popup"; the time left refreshed from 1 s on, every
    /// frame; the person model loaded.
    void ShowPanel(bool showInstant = false) override;
    /// The base hide, then the model holder cleared.
    void HidePanel(bool hideInstant = false) override;
    /// The button's handler removed, then EventStartBtnClicked.
    void OnStartButtonClicked();
    /// The timer text at `now`; at the finish "00:00:00" and the panel hides itself.
    void Refresh(framework::DateTime now);

    /// "{0}:{1}": the whole hours of `remaining` without leading zeros, then minutes and seconds as two digits;
    /// a span below zero reads 0:00:00.
    static std::string FormatRemaining(framework::TimeSpan remaining);

    static void Describe(engine::TypeBuilder<GameEventStartPanel>& t);

    engine::Handle<engine::Button> m_startButton;
    engine::Handle<engine::Text> m_timerText;
    engine::Handle<::UI::CustomUI3DObject> m_personUi3DObject;
    engine::AssetRef<engine::TemplateAsset> m_personAssetReference;

protected:
    void Update() override;

private:
    void OnPersonLoaded(engine::TemplateAsset* loaded);

    bool m_refreshing = false;
    bool m_ended = false;
    engine::Sequence m_refreshDelay;
    engine::ListenerToken m_startToken = 0;

    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;  // when bound
    Data::GameEventDataModel* GameEventDataModel = nullptr;              // when bound
    engine::Container* m_container = nullptr;                            // when bound
    engine::AssetCatalogue* m_catalogue = nullptr;                          // when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pending = nullptr;  // when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
