// The body-shaped burst of a released fighter: the explosion template it picks, the combined mesh it emits from,
// the colours its particles start with, the time its object lives; the colour ranges; the gradient slots.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FightersTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "fighters/person/MaterialExtension.h"
#include "gameconfig/ExplosionEffects.h"

namespace fighters_test {
namespace {

using Fighters::ColorRanges;
using Fighters::ShapeMeshController;

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

/// Loads a content item of tests/data/fighters and waits for it.
template <class T>
T* LoadNow(FightersRig& rig, const std::string& key) {
    auto load = rig.rt.Rt().Get<engine::AssetCatalogue>().LoadAsync<T>(key);
    rig.rt.StepUntil([&] { return load->IsDone(); }, 10);
    return load->Result();
}

/// Points `ref` at the loaded asset behind `key`, as reading it from content does.
template <class T>
void Resolve(FightersRig& rig, engine::AssetRef<T>& ref, const std::string& key) {
    auto load = rig.rt.Rt().Get<engine::AssetCatalogue>().LoadAsync<T>(key);
    rig.rt.StepUntil([&] { return load->IsDone(); }, 10);
    ASSERT_TRUE(load->GetAsset()) << key;
    static_cast<const engine::AssetRefFieldType&>(engine::FieldTypeTrait<engine::AssetRef<T>>::Get())
        .Set(&ref, key, load->GetAsset());
}

/// A fresh particle system of the template behind `key`, under the scene root.
engine::ParticleSystem* SystemOf(FightersRig& rig, const std::string& key) {
    const engine::TemplateAsset* asset = LoadNow<engine::TemplateAsset>(rig, key);
    if (!asset) return nullptr;
    return engine::Instantiate(*asset, nullptr)->GetComponent<engine::ParticleSystem>();
}

class BodyExplosionTest : public ::testing::Test {
protected:
    /// A living fighter's body of two skinned parts with the test effects and a red/blue colour list.
    PersonMesh* ArmedBody(const std::string& effects = "Fighters/Test/Effects") {
        PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationMeshes = 2});
        ShapeMeshController* shape = mesh->GetShapeMeshController();
        Resolve(rig, shape->m_explosionEffects, effects);
        shape->m_colorsProbabilities = {{kRed, {0.0f, 0.5f}}, {kBlue, {0.5f, 1.0f}}};
        rig.FighterFor(mesh);
        return mesh;
    }
    static std::vector<engine::ParticleSystem*> Explosions(FightersRig& rig) {
        std::vector<engine::ParticleSystem*> out;
        for (engine::ParticleSystem* s : rig.rt.World().FindObjectsOfType<engine::ParticleSystem>(true))
            if (s->Shape().shapeType == engine::ParticleShapeType::Mesh) out.push_back(s);
        return out;
    }
    FightersRig rig;
};

// A kill releases the body once: one explosion, at the scene root, emitting from the combined body mesh, its
// particles coloured from the list only (red or blue), gone after its duration plus its longest lifetime.
TEST_F(BodyExplosionTest, AKilledBodyBurstsOnceFromItsOwnShapeInItsOwnColours) {
    PersonMesh* mesh = ArmedBody();
    ShapeMeshController* shape = mesh->GetShapeMeshController();
    mesh->ReleaseMesh(true, false, nullptr, true);
    mesh->ReleaseMesh(true, false, nullptr, true);  // a second release does nothing
    ASSERT_EQ(Explosions(rig).size(), 1u);
    engine::ParticleSystem* effect = shape->ExplosionEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Parent(), nullptr) << "detached to the scene root";
    ASSERT_EQ(effect->Shape().mesh, shape->BakedMesh());
    EXPECT_EQ(effect->Shape().mesh->name, "Combined_mesh");
    EXPECT_TRUE(effect->IsPlaying());
    const int count = effect->ParticleCount();
    const int burst = effect->Emission().bursts.front().maxCount;
    EXPECT_EQ(count, burst);
    int red = 0;
    for (const engine::Particle& p : effect->Particles()) {
        const bool isRed = p.startColor == engine::Color32{255, 0, 0, 255};
        EXPECT_TRUE(isRed || p.startColor == (engine::Color32{0, 0, 255, 255}));
        red += isRed;
    }
    EXPECT_GT(red, 0);
    EXPECT_LT(red, count);

    const engine::Handle<engine::SceneObject> object(&effect->Object());
    const float life = effect->Main().duration + effect->Main().startLifetime.max;  // 1 + 2 s
    rig.rt.StepSeconds(life - 0.2f);
    EXPECT_TRUE(object.Get());
    rig.rt.StepSeconds(0.4f);
    EXPECT_FALSE(object.Get());
}

// The effect is drawn uniformly from the list: over many bodies both templates come up, about evenly.
TEST_F(BodyExplosionTest, TheEffectIsChosenAtRandomFromTheList) {
    std::map<int, int> byBurstCount;
    for (int i = 0; i < 40; ++i) {
        PersonMesh* mesh = ArmedBody();
        mesh->ReleaseMesh(true, false, nullptr, true);
        engine::ParticleSystem* effect = mesh->GetShapeMeshController()->ExplosionEffect();
        ASSERT_NE(effect, nullptr);
        ++byBurstCount[effect->Emission().bursts.front().maxCount];
    }
    ASSERT_EQ(byBurstCount.size(), 2u);
    EXPECT_GT(byBurstCount[40], 8);
    EXPECT_GT(byBurstCount[400], 8);
}

TEST_F(BodyExplosionTest, NoEffectToChooseLeavesTheBurstOutWithAnError) {
    rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    PersonMesh* mesh = ArmedBody("Fighters/Test/NoEffects");
    mesh->ReleaseMesh(true, false, nullptr, true);
    EXPECT_EQ(mesh->GetShapeMeshController()->ExplosionEffect(), nullptr);
    EXPECT_TRUE(Explosions(rig).empty());
    EXPECT_TRUE(rig.rt.Log().Contains("no explosion effect to play"));
    EXPECT_TRUE(mesh->GetShapeMeshController()->BakedMesh()) << "the shape is still made";
}

TEST_F(BodyExplosionTest, ADeadFightersBodyOrAReleaseWithoutParticlesMakesNoExplosion) {
    PersonMesh* dead = ArmedBody();
    rig.FighterFor(dead)->SetState(PersonBase::EPersonState::dead);
    dead->ReleaseMesh(true, false, nullptr, true);
    PersonMesh* quiet = ArmedBody();
    quiet->ReleaseMesh(false, false, nullptr, true);
    EXPECT_TRUE(Explosions(rig).empty());
}

// Mesh filters join the combined shape after the skinned meshes.
TEST_F(BodyExplosionTest, MeshFiltersJoinTheShapeAfterTheSkinnedMeshes) {
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationMeshes = 1});
    ShapeMeshController* shape = mesh->GetShapeMeshController();
    engine::SceneObject* rigid = rig.rt.Create("Rigid", &shape->GetTransform());
    rigid->GetTransform().SetLocalPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    auto* filter = rigid->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(BoxMesh(0.1f));
    shape->m_meshFilters.emplace_back(filter);
    shape->GenerateMesh();
    ASSERT_TRUE(shape->BakedMesh());
    EXPECT_EQ(shape->BakedMesh()->VertexCount(), 16u);
    EXPECT_NEAR(shape->BakedMesh()->bounds.Max().x, 2.1f, 1e-5f);
}

// The authoring command: one range per texture colour met at the vertices, as wide as its share, in the order
// first met; the combined mesh goes again. Without a texture the list stays and the error says why.
TEST_F(BodyExplosionTest, TheColourListComesFromTheTextureAtTheVertices) {
    rig.rt.ExpectError("Person: no texture or no textured vertices to take the colour list from.");
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{});
    ShapeMeshController* shape = mesh->GetShapeMeshController();
    auto box = std::make_shared<engine::Mesh>(*BoxMesh(0.1f));
    ASSERT_EQ(box->VertexCount(), 8u);
    box->uv.assign(8, engine::Vec2(0.25f, 0.5f));
    box->uv[6] = box->uv[7] = engine::Vec2(0.75f, 0.5f);
    auto* filter = rig.rt.Create("Rigid", &shape->GetTransform())->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(box);
    shape->m_meshFilters.emplace_back(filter);

    shape->GenerateColorsList();
    EXPECT_TRUE(rig.rt.Log().Contains("no texture or no textured vertices"));
    EXPECT_TRUE(shape->m_colorsProbabilities.empty());

    shape->m_meshTexture = std::make_shared<engine::Texture2D>(2, 1);
    shape->m_meshTexture->SetPixel(0, 0, engine::Color32{255, 0, 0, 255});
    shape->m_meshTexture->SetPixel(1, 0, engine::Color32{0, 0, 255, 128});
    shape->GenerateColorsList();
    ASSERT_EQ(shape->m_colorsProbabilities.size(), 2u);
    EXPECT_EQ(shape->m_colorsProbabilities[0].Color, kRed);
    EXPECT_EQ(shape->m_colorsProbabilities[0].ProbabilityRange, engine::Vec2(0.0f, 0.75f));
    EXPECT_EQ(shape->m_colorsProbabilities[1].Color, kBlue) << "alpha is always 1";
    EXPECT_EQ(shape->m_colorsProbabilities[1].ProbabilityRange, engine::Vec2(0.75f, 1.0f));
    EXPECT_FALSE(shape->BakedMesh());
}

// ---- SetColorForParticles ----

class ParticleColoursTest : public ::testing::Test {
protected:
    FightersRig rig;
    engine::Random rng{17};
};

// Half red, half blue by the list; a gradient ratio scales every channel, alpha too, by a factor in its range.
TEST_F(ParticleColoursTest, ColoursFollowTheRangesAndTheGradientRatioScalesAllFourChannels) {
    engine::ParticleSystem* system = SystemOf(rig, "Fighters/Test/BurstLarge");
    ASSERT_NE(system, nullptr);
    const ColorRanges halves = {{{0.0f, 0.5f}, kRed}, {{0.5f, 1.0f}, kBlue}};
    Fighters::SetColorForParticles(*system, halves, engine::Vec2(0.0f), rng);
    ASSERT_EQ(system->ParticleCount(), 400);
    int red = 0;
    for (const engine::Particle& p : system->Particles()) red += p.startColor.r == 255;
    EXPECT_NEAR(red, 200, 40);

    Fighters::SetColorForParticles(*system, halves, engine::Vec2(0.5f, 1.0f), rng);
    for (const engine::Particle& p : system->Particles()) {
        const int strongest = std::max(p.startColor.r, p.startColor.b);
        EXPECT_GE(strongest, 127);
        EXPECT_EQ(p.startColor.a, strongest) << "alpha is scaled by the same factor";
        EXPECT_EQ(p.startColor.g, 0);
    }
}

// Fewer live particles than the first burst's count: only the live ones are there to recolour. A system with
// no burst recolours every live particle.
TEST_F(ParticleColoursTest, OnlyLiveParticlesAreRecolouredAndASystemWithoutBurstsRecoloursThemAll) {
    engine::ParticleSystem* small = SystemOf(rig, "Fighters/Test/BurstSmall");
    ASSERT_NE(small, nullptr);
    small->Main().maxParticles = 25;
    Fighters::SetColorForParticles(*small, {{{0.0f, 1.0f}, kGreen}}, engine::Vec2(0.0f), rng);
    ASSERT_EQ(small->ParticleCount(), 25);
    for (const engine::Particle& p : small->Particles()) EXPECT_EQ(p.startColor, (engine::Color32{0, 255, 0, 255}));

    engine::ParticleSystem* stream = SystemOf(rig, "Fighters/Test/Stream");
    ASSERT_NE(stream, nullptr);
    Fighters::SetColorForParticles(*stream, {{{0.0f, 1.0f}, kGreen}}, engine::Vec2(0.0f), rng);
    ASSERT_GT(stream->ParticleCount(), 20) << "0.1 s at 300 a second";
    for (const engine::Particle& p : stream->Particles()) EXPECT_EQ(p.startColor, (engine::Color32{0, 255, 0, 255}));
    EXPECT_TRUE(stream->IsPlaying());
}

struct PickCase {
    const char* name;
    float r;
    engine::Color expected;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class RangePickTest : public ::testing::TestWithParam<PickCase> {};

// Ranges are open at both ends; a draw on a boundary or outside every range takes the first colour.
TEST_P(RangePickTest, PicksTheFirstRangeThatHoldsTheDraw) {
    const ColorRanges ranges = {{{0.0f, 0.5f}, kRed}, {{0.5f, 0.9f}, kBlue}};
    EXPECT_EQ(Fighters::PickRangeColor(ranges, GetParam().r), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Ranges, RangePickTest,
                         ::testing::Values(PickCase{"InsideTheFirst", 0.25f, kRed},
                                           PickCase{"InsideTheSecond", 0.7f, kBlue},
                                           PickCase{"OnTheSharedBoundary", 0.5f, kRed},
                                           PickCase{"AtZero", 0.0f, kRed},
                                           PickCase{"PastEveryRange", 0.95f, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorRanges, AnEmptyListGivesTransparentBlackAndEqualRangesKeepTheLaterColourInTheEarlierPlace) {
    EXPECT_EQ(Fighters::PickRangeColor({}, 0.3f), engine::Color(0.0f));
    const ColorRanges d = ShapeMeshController::ToDictionary(
        {{kRed, {0.0f, 0.5f}}, {kBlue, {0.5f, 1.0f}}, {kGreen, {0.0f, 0.5f}}});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].first, engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(d[0].second, kGreen);
    EXPECT_EQ(d[1].second, kBlue);
    const auto items = ShapeMeshController::FromDictionary(d);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Color, kBlue);
    EXPECT_EQ(items[1].ProbabilityRange, engine::Vec2(0.5f, 1.0f));
}

// ---- the gradient slots ----

TEST(MaterialGradient, KeysFillTheirSlotsAndTheRestKeepTheUnusedMarkers) {
    engine::Material material(engine::Shader::Find("Engine/Gradient"));
    Fighters::Gradient gradient;
    gradient.colorKeys = {{kRed, 0.0f}, {kBlue, 1.0f}};
    gradient.alphaKeys = {{1.0f, 0.0f}, {0.25f, 0.8f}};
    Fighters::MaterialExtension::SetGradient(material, gradient);
    EXPECT_EQ(material.GetInt("_Colors"), 2);
    EXPECT_EQ(material.GetInt("_Alphas"), 2);
    EXPECT_EQ(material.GetColor("_Color0"), kRed);
    EXPECT_EQ(material.GetColor("_Color1"), kBlue);
    EXPECT_FLOAT_EQ(material.GetFloat("_ColorTime1"), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Alpha1"), 0.25f);
    EXPECT_FLOAT_EQ(material.GetFloat("_AlphaTime1"), 0.8f);
    for (int i = 2; i < 8; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(material.GetColor("_Color" + n), engine::Color(1.0f, 0.0f, 1.0f, 1.0f)) << i;
        EXPECT_FLOAT_EQ(material.GetFloat("_ColorTime" + n), -1.0f) << i;
        EXPECT_FLOAT_EQ(material.GetFloat("_Alpha" + n), -1.0f) << i;
        EXPECT_FLOAT_EQ(material.GetFloat("_AlphaTime" + n), -1.0f) << i;
    }

    // A second, shorter gradient clears the slots the first one used.
    Fighters::MaterialExtension::SetGradient(material, Fighters::Gradient{{{kGreen, 0.5f}}, {}});
    EXPECT_EQ(material.GetInt("_Colors"), 1);
    EXPECT_EQ(material.GetInt("_Alphas"), 0);
    EXPECT_EQ(material.GetColor("_Color1"), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_Alpha0"), -1.0f);
}

TEST(MaterialGradient, KeysPastTheEighthAreLeftOutWithAnError) {
    engine::TestRuntime rt;
    rt.ExpectError("SetGradient: a gradient has at most eight keys of a kind; the keys past the eighth are left out.");
    engine::Material material(engine::Shader::Find("Engine/Gradient"));
    Fighters::Gradient gradient;
    for (int i = 0; i < 9; ++i) gradient.colorKeys.push_back({kRed, 0.1f * static_cast<float>(i)});
    Fighters::MaterialExtension::SetGradient(material, gradient);
    EXPECT_EQ(material.GetInt("_Colors"), 8);
    EXPECT_FLOAT_EQ(material.GetFloat("_ColorTime7"), 0.7f);
    EXPECT_TRUE(rt.Log().Contains("at most eight keys"));
}

// ---- the material by name ----

// The first read loads the built-in "Egg" (tests/data/fighters/materials), later reads share it; a material
// set in the field is kept.
TEST(SetMaterial, TheMaterialLoadsFromTheBuiltInResourcesOnFirstUse) {
    FightersRig rig;
    auto* component = rig.rt.Create("Egg")->AddComponent<Fighters::SetMaterial>();
    const std::shared_ptr<engine::Material> egg = component->Egg();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->GetColor("_BaseColor"), engine::Color(0xF4 / 255.0f, 0xE9 / 255.0f, 0xD8 / 255.0f, 1.0f));
    EXPECT_EQ(component->Egg(), egg);
    EXPECT_EQ(component->_egg, egg);

    auto* own = rig.rt.Create("Own")->AddComponent<Fighters::SetMaterial>();
    own->_egg = std::make_shared<engine::Material>();
    EXPECT_EQ(own->Egg(), own->_egg);
}

TEST(SetMaterial, AMissingResourceIsOneErrorAndNoMaterial) {
    engine::TestRuntime rt;  // an empty catalogue
    rt.ExpectError("Resources: no resource at path 'Egg'");
    auto* component = rt.Create("Egg")->AddComponent<Fighters::SetMaterial>();
    EXPECT_EQ(component->Egg(), nullptr);
    EXPECT_EQ(component->Egg(), nullptr);
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 1u) << "loaded on the first use only";
}

}  // namespace
}  // namespace fighters_test
