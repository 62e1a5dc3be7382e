#pragma once
// The rewarded-video gate of the module framework: when a video is asked for and none is available, the player
// is told so with a notification popup.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ads/state/AdsStateChecker.h"

namespace engine {
class Localization;
}
namespace Korvo::Core::UI {
class CoreUIConfig;
class UIManager;
}

namespace Modules::Core::Modules::Scripts::Ads {

/// Bound as IAdsStateChecker by the module framework's core installer in place of the plain gate.
class AdsStateCheckerUi : public Korvo::Core::Ads::State::AdsStateChecker {
public:
    /// The localisation term of the notice.
    static constexpr const char* kNotAvailableTerm = "error_try_again_notification";
    /// The notice when the term has no translation.
    static constexpr const char* kNotAvailableFallback = "Error, try again";

    /// The base hook, then NotificationPopupPanel with the term's translation (or the fallback text).
    void ShowErrorNotAvailable() override;

    static void Describe(engine::TypeBuilder<AdsStateCheckerUi>& t);

private:
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;  // injected
    engine::Localization* m_localization = nullptr;          // injected
    Korvo::Core::UI::CoreUIConfig* m_coreUiConfig = nullptr;  // injected when bound (the popup's life time)
};

}  // namespace Modules::Core::Modules::Scripts::Ads
