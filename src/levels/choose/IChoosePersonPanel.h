#pragma once
// What the choose-person level asks of its panel and of the game panel. The panels live with the screens; the
// level finds them through the UI manager as these interfaces.
#include <memory>
#include <string>

#include "engine/ui/ListenerList.h"

namespace Korvo::ResultScreen::UI::Widgets {
class CustomAccuracyData;
}

namespace ProjectAssets::Scripts::Mono::CustomLevels {

class IChoosePersonPanel {
public:
    virtual ~IChoosePersonPanel() = default;
    /// Offers the plain select button (nothing once a person is selected).
    virtual void ShowSelectButton() = 0;
    /// Offers the select button that first plays a rewarded video (nothing once a person is selected).
    virtual void ShowSelectButtonForRv() = 0;
    virtual void SetupTextLevelTaskWidget(const std::string& text) = 0;
    virtual void SetupNumberClothingStarsWidget(int count) = 0;
};

/// The in-level HUD as the assessment uses it: the star bar, confetti and the sub-level row.
class IAssessmentGamePanel {
public:
    virtual ~IAssessmentGamePanel() = default;
    /// Shows the HUD (animated) or hides it.
    virtual void SetAssessmentPanelVisible(bool visible) = 0;
    virtual void SetSubLevelRowVisible(bool visible) = 0;
    /// Shows the star bar with `data`; EventFinishAnimateProgress fires when its fill has finished.
    virtual void ShowAccuracyWidget(std::shared_ptr<Korvo::ResultScreen::UI::Widgets::CustomAccuracyData> data) = 0;
    virtual engine::ListenerList<>& EventFinishAnimateProgress() = 0;
    virtual void PlayConfetti() = 0;
};

}  // namespace ProjectAssets::Scripts::Mono::CustomLevels
