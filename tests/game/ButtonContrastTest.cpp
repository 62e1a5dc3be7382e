// Every button label of the game's UI content reads against its button: a contrast of at least 4.5:1 by
// relative luminance. The colour right around the glyphs counts: the button's fill, or the label's outline
// laid over that fill when the label has one wide enough to be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Format.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"

namespace GameTests {
namespace {

constexpr double kMinimumContrast = 4.5;
// An outline thinner than this (canvas units of the 1080-wide reference) is under 2 pixels in the 540-wide
// window and does not carry the label.
constexpr float kMinimumOutline = 4.0f;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

/// Relative luminance of an sRGB colour (alpha ignored).
double Luminance(const engine::Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// `top` drawn over the opaque `below`, blended as the renderer blends.
engine::Color Over(const engine::Color& top, const engine::Color& below) {
    engine::Color out = top * top.a + below * (1.0f - top.a);
    out.a = 1.0f;
    return out;
}

TEST(ButtonLabels, ReachAContrastOfAtLeast4Point5ToOneAgainstTheirButtons) {
    Game::RegisterGameTypes();
    engine::TestRuntime rt;
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    ASSERT_TRUE(catalogue.Index(std::filesystem::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal()));
    // Every template is built as the game builds it: every class registered, the project's layers named.
    engine::LayerSettings::Apply(rt.Rt());
    // Built under an inactive holder: nothing wakes, only the colours are read.
    engine::SceneObject* holder = rt.Create("Holder");
    holder->SetActive(false);

    int labels = 0;
    for (const engine::AssetLocation* location : catalogue.Locations()) {
        auto* asset = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*location));
        if (!asset) continue;
        engine::SceneObject* root = engine::Instantiate(*asset, &holder->GetTransform());
        ASSERT_NE(root, nullptr) << asset->FileName();
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) {
            for (engine::Text* label : button->Object().GetComponentsInChildren<engine::Text>(true)) {
                const std::string where = asset->FileName() + ": " + label->Object().Name();
                // The fill is the nearest image at or above the label, within the button.
                const engine::Image* fill = nullptr;
                for (engine::Transform* t = &label->GetTransform(); t && !fill; t = t->Parent()) {
                    fill = t->Object().GetComponent<engine::Image>();
                    if (&t->Object() == &button->Object()) break;
                }
                ASSERT_NE(fill, nullptr) << where << ": no image behind the label";
                const engine::Color fillColor = Over(fill->GetColor(), engine::Color(1.0f));
                const engine::Color textColor = Over(label->GetColor(), fillColor);
                double contrast = Contrast(textColor, fillColor);
                std::string how = "against the fill";
                const auto* outline = label->Object().GetComponent<engine::Outline>();
                if (outline && outline->Enabled() && outline->EffectDistance() >= kMinimumOutline) {
                    const double withOutline = Contrast(textColor, Over(outline->EffectColor(), fillColor));
                    if (withOutline > contrast) contrast = withOutline, how = "against the outline over the fill";
                }
                EXPECT_GE(contrast, kMinimumContrast) << where << ": " << engine::Format("{0:0.00}", contrast)
                                                      << ":1 " << how;
                ++labels;
            }
        }
        engine::Destroy(root);
    }
    EXPECT_GE(labels, 4) << "the popups' and the button widget's labels";
}

}  // namespace
}  // namespace GameTests
