// The weapon choice's click paths on the shipped game: a free entry, a priced entry with enough and with too few
// coins, and an ad entry (priced or not) whose video succeeds, is closed or fails. Each click is handled once,
// charges at most once, and a player sent back may choose again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameconfig/GameSignals.h"
#include "levels/fight/FightLevelInfo.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/rewards/RewardsTestSupport.h"
#include "modules/ui/UI3DObject.h"
#include "publisher/analytics/TJ.h"
#include "screens/ScreensTestSupport.h"
#include "screens/weapons/WeaponSelectButton.h"
#include "screens/weapons/WeaponsWidget.h"
#include "screens/widgets/ISettingsButtonHost.h"

namespace screens_test {
namespace {

using UI::Widgets::WeaponSelectButton;
using UI::Widgets::WeaponsWidget;

// Clicks a weapon button in a started game and checks the coins, the equipped set, the signal sent
// and whether the player may choose again. The fixture builds a level, a widget and one button in
// code, and each test adds a weapon entry to the level before it shows the widget. Videos wait in
// the ads double until the test answers them. The second fixture adds the icons and the model
// holder to the same button for the preview tests.
constexpr const char* kAxeGuid = "2197bf2c173f48edb70a3067ef09ca9b";

/// A fight level that only holds its weapon slots.
class ChoiceLevel final : public Mono::CustomLevels::FightLevelInfo {
public:
    // Zero, so the level adds nothing to the coin totals the cases expect.
    int AddedLevelCoins() const override { return 0; }
    static void Describe(engine::TypeBuilder<ChoiceLevel>& t) {
        t.Name("Tests.Screens.ChoiceLevel").Base<Mono::CustomLevels::FightLevelInfo>();
    }

protected:
    // The level's result and the repositioning of its persons do nothing here, as no fight is
    // played.
    void ShowLevelResult(bool, float, float, std::vector<Mono::Person::PersonBase*>) override {}
    void StartPersonsReposition() override {}
};

// None means the test has no video to answer, either because the entry shows none or because the
// player was sent back before one was asked for.
enum class Video { None, Success, Closed, Error };

// The first fields describe the entry and the video's answer, the rest what has to hold after a
// double click and that answer. The price counts only together with withPrice.
struct ClickCase {
    std::string name;
    bool isAd;
    bool withPrice;
    double price;
    Video video;
    double coinsAfter;  // from 100
    int equipped;
    int offers;         // EventTryOfferWatchAd, one per click answered at once
    // In the table this is 1 for a free entry, 2 after a payment in coins and 3 after a watched
    // video. It is also 1 where nothing was equipped.
    int weaponPt;
    bool selectableAgain;  // the widget takes a new click (also after a video's close that followed a success)
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class WeaponChoiceTest : public ::testing::TestWithParam<ClickCase> {
protected:
    WeaponChoiceTest() {
        engine::TypeOf<ChoiceLevel>();
        rig.Start([](UserModelT&) {});
        // The base for each expected total: a price of 40 leaves 60.
        rig.User().SetCoinsCount(100.0);
        rig.User().Save();
        level = rig.rt.Create("Level")->AddComponent<ChoiceLevel>();
        rig.GameData().SetAbstractCustomLevelInfo(level);
        widget = rig.rt.Create("Weapons")->AddComponent<WeaponsWidget>();
        // The button is a child of the widget and is also listed by hand, since no template fills
        // the list. Its only entry is therefore slot 0.
        button = rig.rt.Create("WeaponButton", &widget->GetTransform())->AddComponent<WeaponSelectButton>();
        widget->m_weaponSelectButtons.emplace_back(button);
        // Both components were made in code, so they are injected here, before a test shows the
        // widget.
        rig.Project().Inject(*widget);
        rig.Project().Inject(*button);
        widget->EventWeaponSelected.AddListener([this](WeaponSetShopItemConfig* c) {
            ++equipped;
            chosen = c;
        });
        widget->EventTryOfferWatchAd.AddListener([this] { ++offers; });
        // The choice is watched twice, through the widget's event and through the bus, and the
        // test expects the same count from both. A payload without an id is still counted but
        // leaves the name empty, so the comparison with the chosen set would fail.
        rig.Bus().Subscribe<Levels::Signals::WeaponSetItemPayload>(
            Levels::Signals::kOnSelected, [this](const Levels::Signals::WeaponSetItemPayload& item) {
                ++signals;
                if (item && item->Id()) signalled = *item->Id();
            });
    }

    // Called before ShowWidget, which offers the button for the entry. The set is named outright
    // and the random animation is off, so the outcome depends on the click alone.
    void AddEntry(bool isAd, bool withPrice, double price) {
        Mono::CustomLevels::LevelWeaponSetItem entry;
        entry.IsSpecific = true;
        entry.WeaponSetShopItemConfig = modules_test::RefTo<WeaponSetShopItemConfig>(rig.Catalogue(), kAxeGuid);
        entry.IsAd = isAd;
        entry.UseRandomAnimation = false;
        entry.WithPrice = withPrice;
        entry.Price = price;
        level->m_levelWeaponSetItems.push_back(entry);
    }

    // Resolved anew at each call, so it gives the value of that moment, before or after a video is
    // answered.
    int WeaponPt() { return rig.Project().Resolve<Publisher::TJ>()->Get().weaponPt; }

    ScreensRig rig;
    ChoiceLevel* level = nullptr;
    WeaponsWidget* widget = nullptr;
    WeaponSelectButton* button = nullptr;
    int equipped = 0;
    int offers = 0;
    int signals = 0;
    std::string signalled;
    WeaponSetShopItemConfig* chosen = nullptr;
};

TEST_P(WeaponChoiceTest, AClickChargesAtMostOnceAndEquipsOrSendsBack) {
    const ClickCase& c = GetParam();
    AddEntry(c.isAd, c.withPrice, c.price);
    widget->ShowWidget();
    ASSERT_TRUE(button->Object().ActiveSelf()) << "the entry's button is offered";

    button->OnClick();
    button->OnClick();  // ignored while the first is handled; a player sent back at once clicks anew
    // A video is asked for only when an ad entry was not turned down first. Two clicks on an
    // affordable one give one video, while an ad entry at 140 against 100 coins gives none and two
    // offers.
    EXPECT_EQ(rig.ads.videos.size(), c.isAd && c.offers == 0 ? 1u : 0u);
    switch (c.video) {
        case Video::None: break;
        case Video::Success:
            rig.ads.Succeed();
            rig.ads.Close();  // the host closes after a success
            break;
        case Video::Closed: rig.ads.Close(); break;
        case Video::Error: rig.ads.Fail("no fill"); break;
    }
    // Gives whatever the click or the video started time to finish before the totals are read.
    rig.rt.StepSeconds(1.5);

    EXPECT_DOUBLE_EQ(rig.User().CoinsCount(), c.coinsAfter);
    EXPECT_EQ(equipped, c.equipped);
    // One signal for each equipped set, and none when the player is sent back.
    EXPECT_EQ(signals, c.equipped);
    if (c.equipped) {
        ASSERT_TRUE(chosen);
        EXPECT_EQ(signalled, chosen->Id());
        ASSERT_EQ(rig.GameData().SelectedWeaponSlotIndexes.size(), 1u);
        EXPECT_EQ(rig.GameData().SelectedWeaponSlotIndexes[0], 0);
    }
    EXPECT_EQ(offers, c.offers);
    EXPECT_EQ(WeaponPt(), c.weaponPt);
    EXPECT_EQ(!widget->IsWeaponSelected(), c.selectableAgain);

    // Only the closed and the failed video come here: nothing equipped, an ad entry, no offer. The
    // 40 coins were not taken the first time, so the second try starts from 100 and ends at 60.
    if (c.equipped == 0 && c.isAd && c.offers == 0) {
        // The player chooses again; the new video is the only one that can charge.
        button->OnClick();
        // The new click alone must not change the value; it is read before the video is answered.
        EXPECT_EQ(WeaponPt(), 1);
        // The first video, already answered, plus the new one. The answers below have to reach the
        // second.
        ASSERT_EQ(rig.ads.videos.size(), 2u);
        rig.ads.Succeed();
        rig.ads.Close();
        EXPECT_EQ(equipped, 1);
        EXPECT_DOUBLE_EQ(rig.User().CoinsCount(), 100.0 - (c.withPrice ? c.price : 0.0));
    }
}

// The prices sit on both sides of the 100 coins held: 100 is accepted and leaves 0, while 101 is
// refused and leaves 100. The priced ad entries at 40 differ only in the video's answer, so they
// show that the charge depends on it.
INSTANTIATE_TEST_SUITE_P(
    Screens, WeaponChoiceTest,
    ::testing::Values(
        ClickCase{"FreeEntry", false, false, 0.0, Video::None, 100.0, 1, 0, 1, false},
        ClickCase{"PricedExactlyTheCoinsHeld", false, true, 100.0, Video::None, 0.0, 1, 0, 2, false},
        ClickCase{"PricedOneCoinTooMany", false, true, 101.0, Video::None, 100.0, 0, 2, 1, true},
        ClickCase{"AdSuccess", true, false, 0.0, Video::Success, 100.0, 1, 0, 3, true},
        ClickCase{"PricedAdSuccessChargesAfterTheVideo", true, true, 40.0, Video::Success, 60.0, 1, 0, 3, true},
        ClickCase{"PricedAdClosedChargesNothing", true, true, 40.0, Video::Closed, 100.0, 0, 0, 1, true},
        ClickCase{"PricedAdErrorChargesNothing", true, true, 40.0, Video::Error, 100.0, 0, 0, 1, true},
        ClickCase{"PricedAdTooFewCoinsOffersFirst", true, true, 140.0, Video::None, 100.0, 0, 2, 1, true}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

/// A panel with a settings button, as the game panel is to the weapon buttons.
class SettingsHost final : public engine::Component, public UI::Widgets::ISettingsButtonHost {
public:
    // Null until a test fills the handle, and null again once the button is destroyed.
    engine::Button* ButSetting() const override { return settings.Get(); }
    engine::Handle<engine::Button> settings;
    static void Describe(engine::TypeBuilder<SettingsHost>& t) {
        t.Name("Tests.Screens.SettingsHost").Base<engine::Component>();
    }
};

/// The button's preview and its click on the panel, with the weapon set that has a preview model.
class WeaponButtonTest : public WeaponChoiceTest {
protected:
    // The base constructor has already made and injected the button, so the parts can be hung on
    // it here. The base is a parameterised fixture, but the tests below use TEST_F and so must not
    // call GetParam.
    WeaponButtonTest() {
        icon = rig.rt.Create("Icon", &button->GetTransform())->AddComponent<engine::Image>();
        button->m_iconImage = engine::Handle<engine::Image>(icon);
        adIcon = rig.rt.Create("AdIcon", &button->GetTransform())->AddComponent<engine::Image>();
        button->m_iconAdImage = engine::Handle<engine::Image>(adIcon);
        holder = rig.rt.Create("Holder", &button->GetTransform())
                     ->AddComponent<Modules::Core::Modules::Scripts::UI::UI3DObject>();
        button->m_ui3DObject = engine::Handle<Modules::Core::Modules::Scripts::UI::UI3DObject>(holder);
    }
    engine::Image* icon = nullptr;
    engine::Image* adIcon = nullptr;
    Modules::Core::Modules::Scripts::UI::UI3DObject* holder = nullptr;
};

TEST_F(WeaponButtonTest, ASetWithAPreviewModelShowsItInPlaceOfItsIconUntilTheButtonHides) {
    AddEntry(false, false, 0.0);
    widget->ShowWidget();
    // The model is not expected at once, so the test waits for it, for at most 60 steps.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return button->ItemPreview() != nullptr; }, 60)) << "no preview";
    engine::SceneObject* preview = button->ItemPreview();
    EXPECT_EQ(preview->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(preview->GetTransform().LocalScale(), engine::Vec3(1.0f)) << "the preview is made at its size";
    EXPECT_EQ(preview->GetTransform().LocalPosition(), engine::Vec3(0.0f));
    const int ui = rig.rt.Rt().Get<engine::SceneWorld>().LayerFromName("UI");
    // Asks each renderer under the preview and not just its root, since a model brings its own
    // child objects with their own layers.
    for (auto* r : preview->GetComponentsInChildren<engine::Renderer>(true)) EXPECT_EQ(r->Object().Layer(), ui);
    EXPECT_FALSE(icon->Object().ActiveSelf()) << "the model replaces the icon";

    // A handle turns null when its object is destroyed. The plain pointer would dangle after the
    // hide and could not be tested.
    engine::Handle<engine::SceneObject> kept(preview);
    widget->HideWidget(true);
    EXPECT_FALSE(kept.Get()) << "the preview goes with the button's hide";
    EXPECT_EQ(button->ItemPreview(), nullptr);
}

TEST_F(WeaponButtonTest, AnAdEntrysPreviewSitsUnderItsBadge) {
    AddEntry(true, false, 0.0);
    widget->ShowWidget();
    ASSERT_TRUE(rig.rt.StepUntil([&] { return button->ItemPreview() != nullptr; }, 60)) << "no preview";
    // An ad entry uses the button's own offset for this case, where a plain entry's model sits at
    // zero.
    EXPECT_EQ(button->ItemPreview()->GetTransform().LocalPosition(), button->m_position3DModelWeaponAd);
    EXPECT_FALSE(adIcon->Object().ActiveSelf());
}

TEST_F(WeaponButtonTest, AWeaponClickSwitchesThePanelsSettingsButtonOff) {
    engine::TypeOf<SettingsHost>();
    // The panel is created at the top of the scene and is not a parent of the widget, so the click
    // has to reach its settings button without a parent link.
    auto* host = rig.rt.Create("Panel")->AddComponent<SettingsHost>();
    engine::SceneObject* gear = rig.rt.Create("Settings", &host->GetTransform());
    host->settings = engine::Handle<engine::Button>(gear->AddComponent<engine::Button>());
    AddEntry(false, false, 0.0);
    widget->ShowWidget();
    // The settings button has to be on first, or finding it off after the click would prove
    // nothing.
    ASSERT_TRUE(gear->ActiveSelf());
    button->OnClick();
    EXPECT_FALSE(gear->ActiveSelf());
    // Switching the settings button off does not replace the choice: the same click still equips
    // the set once.
    EXPECT_EQ(equipped, 1);
}

}  // namespace
}  // namespace screens_test
