// The bonus-effect preview: the set's model flies in trimmed to one weapon while the targets of its effect
// break at their times, counted from the play.
#include "screens/shop/bonus/GifBonusEffect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/WeaponController.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/ShopTestSupport.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "screens/ScreensTypes.h"

namespace {

using shop_test::Json;

// The ids are spread out from `id`: the object takes `id`, the mesh child `id + 1` and the hand
// component `id + 100`. Part("Sword1", "WeaponController", 12) thus uses 12, 13 and 112, so parts
// in one template need ids at least two apart.
Json Part(const std::string& name, const std::string& hand, int id) {
    // A hand item with an intact mesh child that DestroyItem hides.
    return {{"name", name}, {"id", id},
            {"components", {{{"class", hand}, {"id", id + 100}, {"fields", {{"m_defaultMeshTransform", {{"ref", id + 1}}}}}}}},
            {"children", {{{"name", "Intact"}, {"id", id + 1},
                           {"components", {{{"class", "Engine.MeshFilter"}, {"fields", {{"m_mesh", "Cube"}}}},
                                           {{"class", "Engine.MeshRenderer"}}}}}}}};
}

class GifBonusEffectTest : public ::testing::Test {
protected:
    // The order matters here: types are registered before templates that name their classes as
    // strings are loaded, and the content files are written before they are indexed, looked up and
    // instantiated.
    GifBonusEffectTest() {
        Fighters::RegisterFightersTypes();
        Screens::RegisterScreensTypes();
        engine::Container& c = m_rig.Container();
        c.BindInstance<::Configs::GameConfig>(&m_gameConfig);

        // The preview: swords 0-2 and shields 0-2 as targets, break times 0.5, 1 and 1.5 s, the model holder.
        Json children = Json::array();
        Json swords = Json::array(), shields = Json::array();
        // Ids step by two to leave room for the mesh child. The refs point at the hand components,
        // not their objects: swords get 110, 112 and 114, shields 120, 122 and 124.
        for (int i = 0; i < 3; ++i) {
            children.push_back(Part("Sword" + std::to_string(i), "WeaponController", 10 + 2 * i));
            swords.push_back({{"ref", 110 + 2 * i}});
            children.push_back(Part("Shield" + std::to_string(i), "ShieldController", 20 + 2 * i));
            shields.push_back({{"ref", 120 + 2 * i}});
        }
        children.push_back({{"name", "Holder"}, {"id", 30},
                            {"components", {{{"class", "Modules.Core.Modules.Scripts.UI.UI3DObject"}, {"id", 31}}}}});
        // The tests measure against these numbers: breaks at 0.5, 1 and 1.5 s, and a flight of one
        // second that ends at height 1.
        Json gif = {{"class", "UI.Widgets.GifBonusEffect"}, {"id", 2},
                    {"fields", {{"m_staticWeaponSword", swords}, {"m_staticWeaponShield", shields},
                                {"m_timeDestroyWeapon", {0.5, 1.0, 1.5}}, {"m_3dRootWeapon", {{"ref", 31}}},
                                {"m_endPosition", {0, 1, 0}}, {"m_duration", 1.0}}}};
        Write("GifTemplate", "template", {{"root", {{"name", "Gif"}, {"id", 1}, {"components", {gif}}, {"children", children}}}});

        // The set's model: two weapons and a shield.
        Json model = Json::array({Part("Blade", "WeaponController", 10), Part("Blade2", "WeaponController", 20),
                                  Part("Guard", "ShieldController", 30)});
        // Blade comes first because the tests expect the first weapon to survive the trimming. The
        // file is written before the sets, since its guid goes into their TemplateReference.
        const std::string modelGuid =
            Write("SetModel", "template", {{"root", {{"name", "SetModel"}, {"id", 1}, {"children", model}}}});
        // The four sets share one model and differ in their effect alone, so a difference between
        // tests comes from the effect.
        for (const char* effect : {"Nothing", "BreaksShield", "BreaksSword", "BreaksShieldAndSword"})
            m_sets[effect] = m_rig.write.Config(std::string("Set") + effect, "WeaponSetShopItemConfig",
                                                {{"m_bonusEffect", effect}, {"TemplateReference", modelGuid}});
        m_rig.IndexContent();
        auto& catalogue = m_rt.Rt().Get<engine::AssetCatalogue>();
        auto* asset = engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*catalogue.FindByGuid(m_gifGuid)));
        engine::SceneObject* root = engine::Instantiate(*asset, nullptr, &c);
        m_gif = root->GetComponent<UI::Widgets::GifBonusEffect>();
        // Looking up the base class BaseHandItem finds swords and shields alike. Filling the lists
        // by index makes a position in the Targets string match the target's number.
        for (int i = 0; i < 3; ++i) {
            m_swords.push_back(root->GetTransform().Find("Sword" + std::to_string(i))->Object().GetComponent<BaseHandItem>());
            m_shields.push_back(root->GetTransform().Find("Shield" + std::to_string(i))->Object().GetComponent<BaseHandItem>());
        }
    }

    // The counter gives every written file its own guid: the gif template is numbered 900 and the
    // model 901. `body` is taken by value so that the header fields can be added to it.
    std::string Write(const std::string& name, const std::string& type, Json body) {
        const std::string guid = shop_test::ContentWriter::GuidOf(900 + static_cast<int>(m_written++));
        body["guid"] = guid;
        body["name"] = name;
        body["type"] = type;
        if (name == "GifTemplate") m_gifGuid = guid;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before IndexContent runs.
        std::ofstream(m_rig.ContentFolder() / (name + ".template.json")) << body.dump(1);
        return guid;
    }
    // `effect` must be one of the four names the constructor stored; any other name would insert
    // an empty entry into the map.
    const WeaponSetShopItemConfig& Set(const char* effect) { return *m_rig.Load<WeaponSetShopItemConfig>(m_sets[effect]); }
    // "o" shown and intact, "x" broken, "-" hidden; swords then shields.
    std::string Targets() {
        std::string out;
        // Broken is tested before hidden, so a broken target reads "x" whether or not its object
        // is active. "xo---o" means sword 0 broken, sword 1 and shield 2 intact, the rest hidden.
        for (auto* list : {&m_swords, &m_shields})
            for (BaseHandItem* item : *list) out += item->IsDestroyed() ? 'x' : item->Object().ActiveSelf() ? 'o' : '-';
        return out;
    }

    // m_rt must stay declared above m_rig, whose initializer uses it; members are built in
    // declaration order.
    engine::TestRuntime m_rt;
    shop_test::ShopRig m_rig{m_rt.Rt()};
    ::Configs::GameConfig m_gameConfig;
    std::map<std::string, std::string> m_sets;
    std::string m_gifGuid;
    std::size_t m_written = 0;
    UI::Widgets::GifBonusEffect* m_gif = nullptr;
    std::vector<BaseHandItem*> m_swords, m_shields;
};

TEST_F(GifBonusEffectTest, BothBreaksSwordZeroThenSwordOneThenShieldTwoHalfASecondApart) {
    m_gif->PlayGifTips(Set("BreaksShieldAndSword"));
    // No time has passed yet, so PlayGifTips itself must have chosen which targets show.
    EXPECT_EQ(Targets(), "oo---o");
    // Each check falls 0.1 s after a break time: 0.6, 1.1 and 1.6 s against 0.5, 1 and 1.5 s.
    m_rt.StepSeconds(0.6);
    EXPECT_EQ(Targets(), "xo---o");
    m_rt.StepSeconds(0.5);
    EXPECT_EQ(Targets(), "xx---o");
    m_rt.StepSeconds(0.5);
    EXPECT_EQ(Targets(), "xx---x");
}

TEST_F(GifBonusEffectTest, NothingFliesInTrimmedToItsFirstWeaponAndBreaksNothing) {
    m_gif->PlayGifTips(Set("Nothing"));
    // Two seconds covers the one-second flight and the last break time, so a target broken by
    // mistake would show as "x".
    m_rt.StepSeconds(2.0);
    EXPECT_EQ(Targets(), "------");
    engine::Transform* model = m_gif->CurrentWeapon();
    ASSERT_TRUE(model);
    m_rt.Step();  // the removed children go at the end of the frame
    ASSERT_EQ(model->Children().size(), 1u);
    EXPECT_EQ(model->Children()[0]->Object().Name(), "Blade");
    EXPECT_EQ(model->Children()[0]->LocalPosition(), engine::Vec3(0.0f));
    // The height comes from m_endPosition and is compared with a tolerance because the flight
    // moves it in floating-point steps.
    EXPECT_NEAR(model->LocalPosition().y, 1.0f, 1e-4f);
}

TEST_F(GifBonusEffectTest, ShieldsOrSwordsAloneBreakAllThreeOfTheirKind) {
    m_gif->PlayGifTips(Set("BreaksShield"));
    // At 1.6 s the last break time has passed. The swords must read "-", not "o", as this effect
    // does not show them.
    m_rt.StepSeconds(1.6);
    EXPECT_EQ(Targets(), "---xxx");
}

// A second play on the same instance flies a fresh model, trimmed again to one weapon.
TEST_F(GifBonusEffectTest, ASecondPlayStartsFromAFreshModel) {
    m_gif->PlayGifTips(Set("Nothing"));
    // The first flight lasts one second, so the second play interrupts it at 0.2 s.
    m_rt.StepSeconds(0.2);
    m_gif->PlayGifTips(Set("BreaksSword"));
    m_rt.StepSeconds(0.2);
    engine::Transform* model = m_gif->CurrentWeapon();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Children().size(), 1u);
    EXPECT_EQ(model->Children()[0]->Object().Name(), "Blade");
    // This makes 1.7 s since the second play, past its last break at 1.5 s.
    m_rt.StepSeconds(1.5);
    EXPECT_EQ(Targets(), "xxx---");
}

}  // namespace
