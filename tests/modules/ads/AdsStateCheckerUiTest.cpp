/*
 * Checks the text a player sees when the ads gate reports that no ad is available. Rig binds a
 * simulated ads service, builds the gate from the container and steps frames until the popup is
 * up. Each test compares the first non-empty text it finds with the fallback or with a translation
 * set beforehand.
 */
#include "modules/ads/AdsStateCheckerUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "framework/ads/simulator/KorvoAdsSimulationConfig.h"
#include "framework/ads/simulator/KorvoAdsSimulator.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "framework/ui/support/UiKitRig.h"
#include "modules/ModulesTypes.h"
#include "engine/platform/Localization.h"

namespace {

using Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel;
using Modules::Core::Modules::Scripts::Ads::AdsStateCheckerUi;

/// The panel manager of the framework's test catalogue, with the ads contract the gate injects.
struct Rig : FrameworkTests::uikit::UiKitRig {
    Rig() {
        Modules::Core::RegisterModulesTypes();
        Container().BindInstance(std::make_shared<::Modules::Core::Scripts::KorvoAdsSimulationConfig>());
        Container().Bind<Korvo::Core::Platform::Interfaces::IAds>().To<::Modules::Core::Scripts::KorvoAdsSimulator>();
        // The bindings come first, because the container injects the gate from what is already
        // bound.
        gate = Container().Instantiate<AdsStateCheckerUi>();
    }

    /// The message the notification popup shows, once it is up; empty when it never shows.
    std::string ShownMessage() {
        // Gives up after 30 steps, so a popup that never opens fails the comparison and its panel
        // is not dereferenced below.
        if (!rt.StepUntil([&] { return ui->IsShow<NotificationPopupPanel>(); }, 30)) return {};
        for (engine::Text* text : ui->TryGetPanel<NotificationPopupPanel>()->Object().GetComponentsInChildren<engine::Text>(true))
            if (!text->GetText().empty()) return text->GetText();
        return {};
    }

    // Destroyed before the base rig, so the gate does not outlive the container it came from.
    std::unique_ptr<AdsStateCheckerUi> gate;
};

TEST(AdsStateCheckerUi, WithoutATranslationTheNoticeReadsTheFallback) {
    Rig rig;

    rig.gate->ShowErrorNotAvailable();

    EXPECT_EQ(rig.ShownMessage(), "Error, try again");
}

TEST(AdsStateCheckerUi, TheNoticeShowsTheTermsTranslation) {
    Rig rig;
    rig.rt.Rt().Get<engine::Localization>().SetTranslation("error_try_again_notification",
                                                                              "No video right now");

    rig.gate->ShowErrorNotAvailable();

    EXPECT_EQ(rig.ShownMessage(), "No video right now");
}

}  // namespace
