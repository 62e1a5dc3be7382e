// The wardrobe roulette's weighted pick: the piece it picked last time weighs the penalty weight, the others
// their default weight, or their video weight after a rewarded video.
#include "screens/shop/random/AnimationSelectRandomShopItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/FieldType.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "meta/shop/ShopTestSupport.h"
#include "screens/ScreensTypes.h"

namespace {

using Roulette = UI::Widgets::AnimationSelectRandomShopItem::AnimationSelectRandomShopItem;
using Item = UI::Widgets::AnimationSelectRandomShopItem::RandomProbabilityItem;
using Config = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
using shop_test::Json;

// Spins a roulette with a fixed random draw and checks both the piece it lands on and the weights
// that follow. The fixture writes three item configs and a roulette template to the content
// folder, indexes the folder and only then loads them, an order the catalogue needs to find them
// by guid. The roulette remembers its last pick between spins, so each step of the test builds on
// the one before.
class WardrobeRouletteTest : public ::testing::Test {
protected:
    WardrobeRouletteTest() {
        Screens::RegisterScreensTypes();
        for (const char* name : {"Cap", "Crown", "Boots"}) {
            Item item;
            // The config's name comes back as its id, which is what Spin returns and the test
            // compares.
            const std::string guid = m_rig.write.Config(name, "ClothShopItemConfig", {{"Icon", std::string("icn-") + name}});
            m_guids.push_back(guid);
            m_items.push_back(item);
        }
        // The three video weights differ from each other and from the default 1, so a list of
        // weights shows which kind was used for each piece.
        m_items[0].RVProbabilityWeight = 2.0f;
        m_items[1].RVProbabilityWeight = 3.0f;
        m_items[2].RVProbabilityWeight = 4.0f;
        // References go by id: 10 is the Content child, which the roulette moves between the two
        // positions.
        const Json root = {
            {"name", "Roulette"}, {"id", 1}, {"layer", "UI"},
            {"components", {{{"class", "Engine.UI.RectTransform"}},
                            {{"class", "UI.Widgets.AnimationSelectRandomShopItem.AnimationSelectRandomShopItem"},
                             {"fields", {{"m_penaltyWeight", 0.2}, {"m_rouletteContent", {{"ref", 10}}},
                                         {"m_startYPosition", 900}, {"m_endYPosition", 100}}}}}},
            {"children", {{{"name", "Content"}, {"id", 10}, {"layer", "UI"},
                           {"components", {{{"class", "Engine.UI.RectTransform"}}}}}}}};
        const std::string guid = shop_test::ContentWriter::GuidOf(999);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the folder is indexed.
        std::ofstream(m_rig.ContentFolder() / "Roulette.template.json")
            << Json({{"guid", guid}, {"name", "Roulette"}, {"type", "template"}, {"root", root}}).dump(1);
        m_rig.IndexContent();
        auto& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            engine::Asset* asset = catalogue.LoadNow(*catalogue.FindByGuid(m_guids[i]));
            // The reference is filled through its field type with both the guid and the loaded
            // asset, as the items are built in code and not read from content.
            static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeOf<engine::AssetRef<Config>>())
                .Set(&m_items[i].ShopItemConfig, m_guids[i], asset);
        }
        auto* asset = engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*catalogue.FindByGuid(guid)));
        m_roulette = engine::Instantiate(*asset, nullptr, &m_rig.Container())->GetComponent<Roulette>();
        m_roulette->EventShopItemReceived.AddListener([this](Roulette*) { ++m_received; });
    }

    // One spin with the draw `r`; the name of the piece picked.
    std::string Spin(float r, bool afterRv = false) {
        // Replaces the queued draws with this one, so nothing left from an earlier spin can be
        // used.
        m_rig.random.floats = {r};
        m_roulette->PlayRouletteAnimation(m_items, afterRv, 0.0f);
        // Long enough for the reel to stop and announce its piece before the pick is read.
        m_rt.StepSeconds(4.0);
        const Item* picked = m_roulette->CurrentRandomProbabilityItem();
        return picked && picked->ShopItemConfig.Get() ? picked->ShopItemConfig.Get()->Id() : "";
    }

    engine::TestRuntime m_rt;
    // Built from the runtime above it, so the order of these two members matters.
    shop_test::ShopRig m_rig{m_rt.Rt()};
    std::vector<std::string> m_guids;
    std::vector<Item> m_items;
    Roulette* m_roulette = nullptr;
    int m_received = 0;
};

TEST_F(WardrobeRouletteTest, TheLastPickWeighsThePenaltyAndAVideoSpinTheVideoWeights) {
    EXPECT_EQ(m_roulette->Weights(m_items, false), (std::vector<float>{1, 1, 1}));
    // Equal weights total 3, so the draw 0.1 stands for 0.3, inside the first piece's share of 0
    // to 1.
    EXPECT_EQ(Spin(0.1f), "Cap");
    EXPECT_EQ(m_received, 1) << "the reel announced its piece once";
    EXPECT_EQ(m_roulette->Weights(m_items, false), (std::vector<float>{0.2f, 1, 1}));
    // The penalty also wins over the video weight: the last pick weighs 0.2 and not its 2.
    EXPECT_EQ(m_roulette->Weights(m_items, true), (std::vector<float>{0.2f, 3, 4}));
    // Total 2.2: the first piece now takes draws below 0.2 / 2.2 only.
    EXPECT_EQ(Spin(0.09f), "Cap");
    // 0.1 of 2.2 is 0.22, just past the first piece's 0.2, so the same draw that gave Cap at first
    // now gives Crown.
    EXPECT_EQ(Spin(0.1f), "Crown");
    // The penalty moves with the pick: Crown has it now and Cap is back at 1.
    EXPECT_EQ(m_roulette->Weights(m_items, false), (std::vector<float>{1, 0.2f, 1}));
    EXPECT_EQ(m_received, 3);
}

}  // namespace
