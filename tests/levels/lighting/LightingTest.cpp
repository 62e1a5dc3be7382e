// The lighting scene's components: the baked lightmaps of a template merged into the scene's list by colour
// texture, the random environment look (and the empty list), the additive lighting scene loaded and unloaded
// once, the spinning prop.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "levels/LevelsTypes.h"
#include "levels/lighting/EnvironmentController.h"
#include "levels/lighting/LightningSceneLoader.h"
#include "levels/lighting/RotateTransform.h"
#include "levels/lighting/TemplateLightmapData.h"

namespace {

using Mono::Lighting::TemplateLightmapData;
using TexturePtr = std::shared_ptr<engine::Texture2D>;
using engine::LightmapsMode;

// Each call gives a new texture object, so two maps count as the same one in these tests when they
// are the same pointer, not when their size or pixels agree.
TexturePtr Map() { return std::make_shared<engine::Texture2D>(4, 4); }

// ---- merging a template's lightmaps into the scene's list ----

/// Colour maps are named by letters: A..D are the template's maps, lower-case ones textures the scene has
/// besides; the same letter is the same texture.
struct MergeCase {
    std::string name;
    std::string current;     // the scene's colour maps, in order
    std::string colours;     // the template's colour maps
    int directions;          // directional maps the template has (-1: as many as colours, one of them empty)
    int masks;               // shadow masks the template has
    // Where each of the template's colour maps ends up in the scene's list once the new entries
    // are added behind the old ones: "AB" merged into "xy" gives {2, 3}.
    std::vector<int> indexes;
    int appended;
    // Combined directional in the rows with as many directional maps as colour maps and none of
    // them empty. One too few (1 for "AB"), an empty one or none at all gives non-directional.
    LightmapsMode mode;
    // Compared when directions is 0 or more. With -1 one appended entry has a directional map and
    // the other has none, so a single flag could not describe both.
    bool appendedWithDirections;
    bool appendedWithMasks;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class LightmapMergeTest : public ::testing::TestWithParam<MergeCase> {};

// Builds the scene's list and the template's lists from the letters of the case, merges them, and
// checks the index map, the number of appended entries, the mode and which maps the appended
// entries carry.
TEST_P(LightmapMergeTest, SharesTheScenesEntryOfTheSameColourTextureAndAppendsTheRest) {
    const MergeCase& c = GetParam();
    std::map<char, TexturePtr> textures;
    // Makes a letter's texture at its first use and hands the same pointer back afterwards. The
    // scene's list and the template's list both draw from it, which is what makes "A" in "xAy" and
    // "A" in "AB" one texture.
    auto texture = [&](char letter) {
        // A reference into the map, so the assignment below stores the new texture for later
        // calls; a copy would give a fresh texture each time and no letter would ever match.
        auto& t = textures[letter];
        if (!t) t = Map();
        return t;
    };
    std::vector<engine::LightmapData> current;
    for (char letter : c.current) current.push_back({texture(letter), nullptr, nullptr});
    std::vector<TexturePtr> colours, directions, masks;
    for (char letter : c.colours) colours.push_back(texture(letter));
    const int dirCount = c.directions < 0 ? static_cast<int>(colours.size()) : c.directions;
    // For -1 the first directional map is null and the rest are real: "AB" gives {null, map}. The
    // count then matches the colour maps, so the null entry alone has to turn the mode to
    // non-directional.
    for (int i = 0; i < dirCount; ++i) directions.push_back(c.directions < 0 && i == 0 ? nullptr : Map());
    for (int i = 0; i < c.masks; ++i) masks.push_back(Map());

    const auto merge = TemplateLightmapData::MergeLightmaps(current, colours, directions, masks);
    EXPECT_EQ(merge.indexes, c.indexes);
    ASSERT_EQ(merge.appended.size(), static_cast<std::size_t>(c.appended));
    EXPECT_EQ(merge.mode, c.mode);
    for (const auto& entry : merge.appended) {
        EXPECT_NE(entry.lightmapColor, nullptr);
        if (c.directions >= 0) {
            EXPECT_EQ(entry.lightmapDir != nullptr, c.appendedWithDirections);
        }
        EXPECT_EQ(entry.shadowMask != nullptr, c.appendedWithMasks);
    }
}

// Two rows traced: in "xAy" the template's A is found at 1 and B goes behind the three entries at
// 3, giving {1, 3} with one appended. In "AxA" A stands at 0 and 2 and the later place wins,
// giving {2}; nothing is appended there, so the two flags of that row are not compared.
INSTANTIATE_TEST_SUITE_P(
    Lighting, LightmapMergeTest,
    ::testing::Values(
        MergeCase{"AllNewWithEveryDirectionalMap", "xy", "AB", 2, 2, {2, 3}, 2, LightmapsMode::CombinedDirectional,
                  true, true},
        MergeCase{"AlreadyInTheSceneIsShared", "xAy", "AB", 2, 0, {1, 3}, 1, LightmapsMode::CombinedDirectional,
                  true, false},
        MergeCase{"SameColourTextureTwiceTheLastMatchWins", "AxA", "A", 1, 1, {2}, 0,
                  LightmapsMode::CombinedDirectional, true, true},
        MergeCase{"FewerDirectionalMapsThanColourMaps", "", "AB", 1, 2, {0, 1}, 2, LightmapsMode::NonDirectional,
                  false, true},
        MergeCase{"AnEmptyDirectionalMap", "", "AB", -1, 0, {0, 1}, 2, LightmapsMode::NonDirectional, true, false},
        MergeCase{"NoDirectionalMapsAtAll", "x", "A", 0, 0, {1}, 1, LightmapsMode::NonDirectional, false, false}),
    [](const auto& info) { return info.param.name; });

class LightingFixture : public ::testing::Test {
protected:
    // The runtime member is built before this body runs. The registrations are done here so that
    // they precede the components which the test bodies add.
    LightingFixture() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
    }
    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::RenderSettings& Render() { return rt.Rt().Get<engine::RenderSettings>(); }

    engine::TestRuntime rt;
};

/// One copy of a baked template: a lit cube and a baked light, its two colour maps and directional maps.
struct BakedCopy {
    engine::MeshRenderer* renderer = nullptr;
    engine::Light* light = nullptr;
};

class TemplateLightmapTest : public LightingFixture {
protected:
    // The root stays inactive while its lists are filled and its dependencies injected, and is
    // switched on last, so that the data component starts with complete data. Callers read the
    // merged list right after this returns, without stepping a frame.
    BakedCopy Instantiate(const std::vector<TexturePtr>& colours, const std::vector<TexturePtr>& directions) {
        engine::SceneObject* root = rt.Create("Baked");
        root->SetActive(false);
        BakedCopy copy;
        copy.renderer = rt.Create("Cube", &root->GetTransform())->AddComponent<engine::MeshRenderer>();
        copy.renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit")));
        copy.light = rt.Create("Sun", &root->GetTransform())->AddComponent<engine::Light>();
        auto* data = root->AddComponent<TemplateLightmapData>();
        data->m_Lightmaps = colours;
        data->m_LightmapsDir = directions;
        // The renderer names the template's own map 1, not an entry of the scene's list; the merge
        // has to translate it. The template therefore needs at least two colour maps for the index
        // to be valid.
        data->m_RendererInfo.push_back({copy.renderer, 1, engine::Vec4(0.5f, 0.5f, 0.25f, 0.0f)});
        // The 2 and the 1 are expected back in the light's baking output, as the bake type and the
        // mixed lighting mode.
        data->m_LightInfo.push_back({copy.light, 2, 1});
        Container().Inject(*data);
        root->SetActive(true);
        return copy;
    }
};

TEST_F(TemplateLightmapTest, TwoCopiesOfOneBakedTemplateShareTheScenesEntries) {
    const std::vector<TexturePtr> colours{Map(), Map()};
    const std::vector<TexturePtr> directions{Map(), Map()};
    const TexturePtr other = Map();
    // One unrelated entry comes first, so the template's indexes shift: its maps 0 and 1 become
    // entries 1 and 2. With an empty list the untranslated index would pass the check too.
    Render().SetLightmaps({{other, nullptr, nullptr}});

    const BakedCopy first = Instantiate(colours, directions);
    ASSERT_EQ(Render().Lightmaps().size(), 3u);
    EXPECT_EQ(Render().Lightmaps()[0].lightmapColor, other) << "the scene's own entry stays first";
    EXPECT_EQ(Render().Lightmaps()[2].lightmapColor, colours[1]);
    EXPECT_EQ(Render().Lightmaps()[2].lightmapDir, directions[1]);
    EXPECT_EQ(Render().GetLightmapsMode(), LightmapsMode::CombinedDirectional);
    EXPECT_EQ(first.renderer->LightmapIndex(), 2) << "the template's map 1 is the scene's entry 2";
    EXPECT_FLOAT_EQ(first.renderer->LightmapScaleOffset().z, 0.25f);
    EXPECT_TRUE(first.light->BakingOutput().isBaked);
    EXPECT_EQ(first.light->BakingOutput().lightmapBakeType, 2);
    EXPECT_EQ(first.light->BakingOutput().mixedLightingMode, 1);
    EXPECT_EQ(first.light->BakingOutput().occlusionMaskChannel, 0);

    // The same texture pointers are passed again, so both maps are found at 1 and 2 and the list
    // keeps its three entries.
    const BakedCopy second = Instantiate(colours, directions);
    EXPECT_EQ(Render().Lightmaps().size(), 3u) << "the second copy appends nothing";
    EXPECT_EQ(second.renderer->LightmapIndex(), 2);
}

TEST_F(TemplateLightmapTest, ARendererNamingAMapTheTemplateLacksIsAnErrorAndKeepsItsIndex) {
    // Set before the copy is made, because the error is raised while it is. Index 1 with one map
    // is just out of range; that map is still appended, and the renderer stays at -1.
    rt.ExpectError("names lightmap 1 of 1");
    const BakedCopy copy = Instantiate({Map()}, {});
    EXPECT_EQ(copy.renderer->LightmapIndex(), -1);
    EXPECT_EQ(Render().Lightmaps().size(), 1u);
    EXPECT_EQ(Render().GetLightmapsMode(), LightmapsMode::NonDirectional);
}

// ---- the environment look ----

using EnvironmentTest = LightingFixture;

// The choice is random, so the test asks the controller which entry it applied and compares the
// scene with that one.
TEST_F(EnvironmentTest, AnEntryIsChosenAndItsSkyFogAndMaterialsApplied) {
    engine::SceneObject* root = rt.Create("Environment");
    root->SetActive(false);
    auto* ground = rt.Create("Ground", &root->GetTransform())->AddComponent<engine::MeshRenderer>();
    auto* belt = rt.Create("Belt", &root->GetTransform())->AddComponent<engine::MeshRenderer>();
    auto* controller = root->AddComponent<Mono::Lighting::EnvironmentController>();
    for (int i = 0; i < 2; ++i) {
        Mono::Lighting::EnvironmentSettings look;
        look.skybox = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Skybox/Gradient"));
        look.ground = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
        look.conveyor = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
        // The fog colours depend on i and the materials are new objects for each entry, so mixing
        // parts of two looks would fail the checks.
        look.fogTopColor = engine::Color(0.1f * i, 0.5f, 0.9f, 1.0f);
        look.fogBottomColor = engine::Color(0.9f, 0.5f, 0.1f * i, 1.0f);
        controller->environmentSettings.push_back(look);
    }
    controller->groundRenderer = ground;
    controller->conveyorsRenderers.push_back(belt);
    root->SetActive(true);

    const int chosen = controller->AppliedIndex();
    ASSERT_TRUE(chosen == 0 || chosen == 1);
    const auto& look = controller->environmentSettings[static_cast<std::size_t>(chosen)];
    EXPECT_EQ(Render().Skybox(), look.skybox);
    EXPECT_EQ(Render().GetGlobalColor("_FogTopColor"), look.fogTopColor);
    EXPECT_EQ(Render().GetGlobalColor("_FogBottomColor"), look.fogBottomColor);
    EXPECT_EQ(ground->SharedMaterial(), look.ground);
    EXPECT_EQ(belt->SharedMaterial(), look.conveyor);
}

TEST_F(EnvironmentTest, AnEmptyListWarnsAndLeavesTheSceneAsItIs) {
    auto sky = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Skybox/Gradient"));
    Render().SetSkybox(sky);
    // Added to an active object with its list still empty, so the controller does its work at once
    // and the checks need no frame step.
    auto* controller = rt.Create("Environment")->AddComponent<Mono::Lighting::EnvironmentController>();
    EXPECT_EQ(controller->AppliedIndex(), -1);
    EXPECT_EQ(Render().Skybox(), sky);
    EXPECT_FALSE(Render().HasGlobalColor(Mono::Lighting::EnvironmentController::FogTopColorId()));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "no environment settings"));
}

// ---- the lighting scene's loader, and a spinning prop ----

class SceneLoaderTest : public LightingFixture {
protected:
    // The game scene is loaded first so that there is an active scene to return to when the
    // lighting scene is unloaded.
    SceneLoaderTest() {
        EXPECT_TRUE(rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/levels/lighting"));
        auto game = Scenes().LoadSceneAsync("GameScene");
        EXPECT_TRUE(rt.StepUntil([&] { return game->IsDone(); }, 10));
    }
    engine::SceneManager& Scenes() { return rt.Rt().Get<engine::SceneManager>(); }
};

TEST_F(SceneLoaderTest, LoadsMakesActiveAndUnloadsOnceWithOneNotice) {
    auto* loader = rt.Create("Map")->AddComponent<Mono::Lighting::LightningSceneLoader>();
    loader->m_environmentSceneName = "Scene_Forest";
    Container().Inject(*loader);
    int unloaded = 0;
    loader->EventSceneUnloaded.AddListener([&] { ++unloaded; });
    loader->UnloadEnvironmentScene();  // nothing loaded yet: nothing to do
    loader->LoadLightningScene();
    ASSERT_TRUE(rt.StepUntil([&] { return loader->LoadedScene().IsValid(); }, 10));
    EXPECT_EQ(Scenes().GetActiveScene().Name(), "Scene_Forest");

    // The active scene changes back within this call, while the unload itself ends some frames
    // later with the notice.
    loader->UnloadEnvironmentScene();
    EXPECT_EQ(Scenes().GetActiveScene().Name(), "GameScene");
    loader->UnloadEnvironmentScene();  // one already under way
    ASSERT_TRUE(rt.StepUntil([&] { return unloaded > 0; }, 10));
    EXPECT_FALSE(loader->LoadedScene().IsValid());
    loader->UnloadEnvironmentScene();
    // Extra frames give a second notice the time to arrive, so the count of 1 also covers the
    // repeated calls during and after the unload.
    rt.Step(5);
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(Scenes().GetSceneByName("Scene_Forest").IsLoaded());
}

TEST_F(LightingFixture, ARotatingPropTurnsAboutItsOwnUpAxisAtItsSpeed) {
    engine::SceneObject* prop = rt.Create("Fan");
    // Tilted so that its own up axis differs from the world's; a spin about the world's up axis
    // would swing the prop's up away and fail the first check.
    prop->GetTransform().SetLocalRotation(engine::math::Euler(90.0f, 0.0f, 0.0f));  // its up axis lies along z
    prop->AddComponent<Mono::Lighting::RotateTransform>()->m_rotationSpeed = 90.0f;
    const engine::Vec3 forward = prop->GetTransform().Forward();
    const engine::Vec3 up = prop->GetTransform().Up();
    rt.StepSeconds(1.0);
    EXPECT_NEAR(engine::math::Dot(prop->GetTransform().Up(), up), 1.0f, 1e-3f) << "the spin keeps its own up axis";
    // 90 degrees a second for one second brings the dot product from 1 to cos 90 = 0. The
    // tolerance of 0.05 allows about 2.9 degrees, or 0.03 s of spin, for frame rounding.
    EXPECT_NEAR(engine::math::Dot(prop->GetTransform().Forward(), forward), 0.0f, 0.05f) << "a quarter turn";
}

}  // namespace
