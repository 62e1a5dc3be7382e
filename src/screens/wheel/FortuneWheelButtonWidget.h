#pragma once
// The main menu's fortune-wheel button: a mark while a free spin is due, else the countdown to it, read from the
// wait the wheel screen saved in GameData; it saves the wait again when it hides, when the app pauses and when
// it quits, so the screen and the button always go on from the latest value. A click hides the menu and shows
// "FortuneWheelModule".
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"
#include "screens/widgets/ButtonWidget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Korvo::Core::UI {
class UIManager;
}
namespace Korvo::Modules::FortuneWheel {
class WheelClock;
class WheelGiftConfigs;
}  // namespace Korvo::Modules::FortuneWheel
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace ProjectAssets::Scripts::UI::Widgets {

class FortuneWheelButtonWidget final : public ::ButtonWidget {
public:
    FortuneWheelButtonWidget();

    /// The base show; the wait left is read back (kept within one free-spin period); the countdown runs while
    /// it is above zero, else the mark shows.
    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The base hide; the countdown stops and the wait is saved.
    void HideWidget(bool immediate = false) override;
    /// Only while interactable: the click trigger; the main menu hidden when shown; the wheel module shown.
    void OnClick() override;

    /// The countdown exactly when `active`, the mark when not.
    void UpdateWidget(bool active);
    /// LastGameTime := now, LastCurrentTime := the wait left; GameDataModel saved.
    void SaveTimeData();

    bool IsTimerActive() const { return m_isTimerActive; }
    framework::TimeSpan FireTimeSpan() const { return m_fireTimeSpan; }

    static void Describe(engine::TypeBuilder<FortuneWheelButtonWidget>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    framework::DateTime Now() const;
    framework::TimeSpan Period() const;

    engine::Handle<engine::Image> m_image;
    engine::Handle<engine::Text> m_textTime;
    bool m_fortuneWheelParentPanel = false;
    bool m_isTimerActive = false;
    bool m_isPause = false;
    bool m_shown = false;  // the wait has been read by a show, so there is a value to save
    framework::DateTime m_currentTime;
    framework::TimeSpan m_fireTimeSpan;

    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;                                         // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* ModulesController = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;      // injected
    Korvo::Modules::FortuneWheel::WheelGiftConfigs* m_wheelGiftConfigs = nullptr;  // injected: the period's bound
    Korvo::Modules::FortuneWheel::WheelClock* m_clock = nullptr;                   // injected
};

}  // namespace ProjectAssets::Scripts::UI::Widgets
