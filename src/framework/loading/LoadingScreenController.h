#pragma once
// The start-up loading screen: a bar (and optional percent text) that eases toward the loader's target.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"

namespace engine {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace Korvo::Modules::Core::Loading {

class LoadingScreenController final : public engine::Component {
public:
    /// Shows the screen at 0 % (target 100 % until the first ChangeProgress), the branded parts only with
    /// `showTollanLogo`, and starts the per-frame easing.
    void Initialize(bool showTollanLogo);
    /// A new target: the shown fraction first jumps to the previous target, so it never lags more than one
    /// target behind.
    void ChangeProgress(float progress);
    /// Stops the easing and shows 100 %.
    void EndProgress();
    void StopUpdateRoutine();
    /// Stops the easing and hides the screen.
    void DeInitialize();

    /// The shown fraction and the target (for tests and the loader).
    float PercentValue() const { return m_percentValue; }
    float Progress() const { return m_progress; }
    bool IsUpdating() const;

    /// "{0}%" of the integer part of fraction × 100 (0.549 gives "54%").
    static std::string PercentText(float fraction);

    static void Describe(engine::TypeBuilder<LoadingScreenController>& t);

private:
    engine::Routine StateUpdate();
    void Show(float fraction);

    engine::Handle<engine::Slider> m_progressBar;     ///< 0 to 1
    bool m_usePercents = false;                       ///< show the percent text
    engine::Handle<engine::Text> m_percent;
    float m_speed = 0.5f;                             ///< easing factor per second
    engine::Handle<engine::Image> m_gameIcon;
    std::string m_androidIcon;                        ///< sprite shown on this platform
    std::string m_iosIcon;                            ///< sprite for another platform; unused here
    engine::Handle<engine::SceneObject> m_tollanLogo; ///< the publisher logo
    engine::Handle<engine::SceneObject> m_gameNameText;

    engine::RoutineHandle m_stateUpdateRoutine;
    float m_percentValue = 0.0f;
    float m_oldValue = 0.0f;
    float m_progress = 1.0f;
};

}  // namespace Korvo::Modules::Core::Loading
