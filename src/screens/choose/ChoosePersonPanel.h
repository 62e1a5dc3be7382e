#pragma once
// The screen of the choose-person level: the task title with the chosen person's stars, the touch area that
// turns the wheel of persons (its moves go out as game signals), and the select button: a plain one, or for
// the premium person one that first plays a rewarded video. A selection is made once per show: the select
// signal fires once, and a video's late close after its reward changes nothing.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "levels/choose/IChoosePersonPanel.h"

class ButtonWidget;
namespace engine {
class SceneObject;
struct Finger;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}
namespace UI::Widgets {
class SwipeCatcher;
}
namespace ProjectAssets::Scripts::UI::Widgets {
class LevelTaskWidget;
}
namespace ZORIDE {
class AdManager;
}

namespace ProjectAssets::Scripts::UI::Panels {

class ChoosePersonPanel final : public Korvo::Core::UI::UIPanel,
                                public ProjectAssets::Scripts::Mono::CustomLevels::IChoosePersonPanel {
public:
    /// Base show; the task widget shows and its curtain starts the choosing; the rewarded button is visible
    /// (scale one) only while its placement has a video; both select buttons hidden at once.
    void ShowPanel(bool showInstant = false) override;
    /// Unbinds the finger handlers and both select buttons, then the base hide.
    void HidePanel(bool hideInstant = false) override;

    /// Binds the finger handlers and both select buttons and shows the tutorial finger.
    void StartChoosingPerson();
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

    void ShowSelectButton() override;
    void ShowSelectButtonForRv() override;
    /// Only while the plain button is interactable: selected, both hidden, "chose_person_select".
    void OnSelectBtnClicked();
    /// Only while the rewarded button is interactable: selected, the button off, the video; its reward fires
    /// "chose_person_select", a close or failure before the reward brings the button back.
    void OnSelectBtnForRvClicked();
    void SetupTextLevelTaskWidget(const std::string& text) override;
    void SetupNumberClothingStarsWidget(int count) override;
    void HideAllWidgets();

    bool IsSelectedPerson() const { return m_isSelectedPerson; }
    bool IsShowSelectButtonForRv() const { return m_isShowSelectButtonForRv; }
    ::ButtonWidget* SelectButton() const { return m_selectButton.Get(); }
    ::ButtonWidget* SelectButtonForRv() const { return m_selectButtonForRv.Get(); }
    engine::SceneObject* TutorFinger() const { return m_tutorFingerRectTransform.Get(); }

    static void Describe(engine::TypeBuilder<ChoosePersonPanel>& t);

    engine::Handle<::UI::Widgets::SwipeCatcher> m_swipeCatcher;
    engine::Handle<::ButtonWidget> m_selectButton;
    engine::Handle<::ButtonWidget> m_selectButtonForRv;
    engine::Handle<ProjectAssets::Scripts::UI::Widgets::LevelTaskWidget> m_levelTaskWidget;
    engine::Handle<engine::SceneObject> m_tutorFingerRectTransform;
    std::string m_selectPersonRvPlacement = "task_level_premium_skin";

private:
    void FireSelect();
    void UnbindAll();

    bool m_isSelectedPerson = false;
    bool m_isShowSelectButtonForRv = false;
    bool m_selectFired = false;  // the select signal of this show went out
    bool m_tutorHidden = false;  // the first touch hid the tutorial finger for the rest of the show
    engine::ListenerToken m_curtainToken = 0;
    engine::ListenerToken m_downToken = 0;
    engine::ListenerToken m_updateToken = 0;
    engine::ListenerToken m_upToken = 0;
    engine::ListenerToken m_selectToken = 0;
    engine::ListenerToken m_selectRvToken = 0;

    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected: the game's ads (CallBackADS)
    ZORIDE::AdManager* m_adManager = nullptr;                 // injected: whether the placement has a video
};

}  // namespace ProjectAssets::Scripts::UI::Panels
