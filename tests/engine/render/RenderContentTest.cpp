// Render data from content: material and render-texture files, mesh, material and texture fields of
// components, and the scene services (render settings per scene, the active scene and its event).
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Image.h"

// The assets tests' temporary content folder.
#include "engine/assets/AssetTestTypes.h"

namespace engine {
namespace {

using Content = assets_test::TempContent;

// One entry of each kind a material file can carry here, all read back in the first test. The
// texture is named by its address, so the file with that address has to lie in the same content
// folder.
const char* kRed = R"({"guid": "00000000000000000000000000000a01", "name": "Red", "address": "Mat/Red",
  "type": "material", "shader": "Engine/Voxel", "colors": {"ColorStart": "#FF0000"},
  "floats": {"Transition": 0.25}, "ints": {"_Colors": 2}, "textures": {"_BaseMap": "Tex/Shot"}, "renderQueue": 2100})";
// Serves the first test as a proper texture, and the broken files as an existing asset of the
// wrong kind for a material field.
const char* kShot = R"({"guid": "00000000000000000000000000000a02", "name": "Shot", "address": "Tex/Shot",
  "type": "rendertexture", "width": 128, "height": 64, "depth": 8, "format": "ARGB32"})";

TEST(RenderContent, MaterialAndRenderTextureFilesAreSharedByWhatNamesThem) {
    // Comes before any content is loaded, because the files name components by class, such as
    // Engine.MeshFilter. It runs at the start of each test here, so repeated calls in one process
    // have to work.
    RegisterEngineTypes();
    // Declared before the runtime and so destroyed after it: the temporary folder outlives the
    // catalogue that reads from it.
    Content c;
    c.Write("Red.material.json", kRed);
    c.Write("Shot.rendertexture.json", kShot);
    // The fields show the ways to name render data: a primitive by its name, an asset by its
    // address, and null for an empty material slot. Camera and RawImage both name the same render
    // texture.
    c.Write("Box.template.json", R"({"guid": "00000000000000000000000000000a03", "name": "Box", "type": "template",
      "root": {"name": "Box", "components": [
        {"class": "Engine.MeshFilter", "fields": {"m_mesh": "Cube"}},
        {"class": "Engine.MeshRenderer", "fields": {"m_materials": ["Mat/Red", null]}},
        {"class": "Engine.Camera", "fields": {"m_targetTexture": "Tex/Shot", "m_cullingMask": 65536}}],
       "children": [{"name": "Picture", "components": [
        {"class": "Engine.UI.RectTransform"}, {"class": "Engine.UI.RawImage", "fields": {"m_texture": "Tex/Shot"}}]}]}})");
    TestRuntime rt;
    auto& catalogue = rt.Rt().Get<AssetCatalogue>();
    // Find's result is dereferenced right away in the lines below, so the test must stop here if
    // indexing fails.
    ASSERT_TRUE(catalogue.Index(c.Path().string()));
    auto* material = dynamic_cast<MaterialAsset*>(catalogue.LoadNow(*catalogue.Find("Mat/Red")));
    ASSERT_NE(material, nullptr);
    const Material& m = *material->GetMaterial();
    EXPECT_EQ(m.GetShader()->Name(), "Engine/Voxel");
    // A colour written with six digits has no alpha part and comes out opaque.
    EXPECT_EQ(m.GetColor("ColorStart"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("Transition"), 0.25f);
    EXPECT_EQ(m.GetInt("_Colors"), 2);
    EXPECT_EQ(m.RenderQueue(), 2100);
    auto* shot = dynamic_cast<RenderTextureAsset*>(catalogue.LoadNow(*catalogue.Find("Tex/Shot")));
    ASSERT_NE(shot, nullptr);
    // The material resolved its texture while it was loading; asking for the file afterwards must
    // give that same object, not a second texture. The cast to the base type only lets the two
    // pointers be compared.
    EXPECT_EQ(m.GetTexture("_BaseMap"), std::static_pointer_cast<Texture>(shot->Texture()));
    EXPECT_EQ(shot->Texture()->Width(), 128);
    EXPECT_EQ(shot->Texture()->DepthBufferBits(), 8);
    EXPECT_EQ(shot->Texture()->Format(), RenderTextureFormat::ARGB32);

    // The template has no address, so it is looked up by its guid through the same Find.
    auto* box = dynamic_cast<TemplateAsset*>(catalogue.LoadNow(*catalogue.Find("00000000000000000000000000000a03")));
    ASSERT_NE(box, nullptr);
    // Two copies from one template, to show that they share the mesh and material objects instead
    // of each getting its own.
    SceneObject* a = Instantiate(*box, nullptr);
    SceneObject* b = Instantiate(*box, nullptr);
    EXPECT_EQ(a->GetComponent<MeshFilter>()->SharedMesh(), PrimitiveMesh(PrimitiveType::Cube));
    const auto& materials = a->GetComponent<MeshRenderer>()->SharedMaterials();
    // The null entry keeps its slot. Dropping it would shift later materials to other indices.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0], material->GetMaterial());
    EXPECT_EQ(materials[1], nullptr);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), material->GetMaterial());
    EXPECT_EQ(a->GetComponent<Camera>()->TargetTexture(), shot->Texture());
    EXPECT_EQ(a->GetComponent<Camera>()->CullingMask(), 65536u);
    const auto* picture = a->GetTransform().Find("Picture")->Object().GetComponent<RawImage>();
    // The image holds the texture's id where the camera holds the texture itself, so ids are
    // compared here.
    EXPECT_EQ(picture->Texture(), shot->Texture()->Id());
    // Nothing may be reported for valid content, and that includes the deliberate null in the
    // material list.
    EXPECT_EQ(rt.Log().Count(log::Level::Warning), 0u);
    EXPECT_EQ(rt.Log().Count(log::Level::Error), 0u);
}

// One row of the suite below: a file to write, its contents and how its fault must surface. The
// test reads a row without knowing which kind of asset it describes.
struct BadFile {
    const char* name;
    const char* file;  // file name in the content folder
    // Must carry the guid ending in b01, since the test finds the file by that guid whatever its
    // name or type.
    const char* text;
    // Part of a message, not the whole: searched in the load error when the file is refused,
    // otherwise in the logged warnings.
    const char* reported;
    bool refused;  // the file cannot be used at all: the load fails with the reason; otherwise a logged problem
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadRenderContent : public ::testing::TestWithParam<BadFile> {};

// A broken file or field is reported with the file's name and a safe fallback; nothing throws.
TEST_P(BadRenderContent, IsReportedAndFallsBack) {
    RegisterEngineTypes();
    Content c;
    // Written for every row because one of them names Tex/Shot where a material belongs. No row
    // uses this file name, so it is not overwritten.
    c.Write("Shot.rendertexture.json", kShot);
    c.Write(GetParam().file, GetParam().text);
    TestRuntime rt;
    auto& catalogue = rt.Rt().Get<AssetCatalogue>();
    // Indexing has to succeed even with the broken file present; faults inside a file come up when
    // it is loaded.
    ASSERT_TRUE(catalogue.Index(c.Path().string()));
    const AssetLocation* location = catalogue.FindByGuid("00000000000000000000000000000b01");
    ASSERT_NE(location, nullptr);
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    // A refused file gives no asset and puts the reason in `error`. The other rows must give a
    // usable asset, and their fault is looked for in the log instead.
    if (GetParam().refused) {
        EXPECT_EQ(asset, nullptr);
        EXPECT_NE(error.find(GetParam().reported), std::string::npos) << error;
        return;
    }
    ASSERT_NE(asset, nullptr) << error;
    // A bad field must not stop the template from producing an object. The log is read after this
    // step, so a warning counts whether loading or instantiating raised it.
    if (auto* t = dynamic_cast<TemplateAsset*>(asset)) {
        EXPECT_NE(Instantiate(*t, nullptr), nullptr);
    }
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, GetParam().reported));
}

// The split between the rows: a material without a known shader or a texture without a size is
// refused, while a single bad value in a usable file, such as the colour "red" or the mesh
// "Teapot", costs a warning and leaves the rest working.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRenderContent,
    ::testing::Values(
        BadFile{"MaterialWithoutShader", "M.material.json",
                R"({"guid": "00000000000000000000000000000b01", "name": "M", "type": "material"})",
                "'shader' must name a shader", true},
        BadFile{"MaterialOfAnUnknownShader", "M.material.json",
                R"({"guid": "00000000000000000000000000000b01", "name": "M", "type": "material", "shader": "Fancy"})",
                "there is no shader 'Fancy'", true},
        BadFile{"MaterialColourThatIsNoColour", "M.material.json",
                R"({"guid": "00000000000000000000000000000b01", "name": "M", "type": "material",
                    "shader": "Engine/Lit", "colors": {"_BaseColor": "red"}})",
                "colors._BaseColor: \"red\" is not a colour", false},
        BadFile{"RenderTextureWithoutSize", "T.rendertexture.json",
                R"({"guid": "00000000000000000000000000000b01", "name": "T", "type": "rendertexture", "width": 0})",
                "'width' and 'height' must both be given and positive", true},
        BadFile{"UnknownPrimitive", "B.template.json",
                R"({"guid": "00000000000000000000000000000b01", "name": "B", "type": "template", "root": {"name": "B",
                    "components": [{"class": "Engine.MeshFilter", "fields": {"m_mesh": "Teapot"}}]}})",
                "no primitive mesh is called 'Teapot'", false},
        BadFile{"MaterialKeyOfATexture", "B.template.json",
                R"({"guid": "00000000000000000000000000000b01", "name": "B", "type": "template", "root": {"name": "B",
                    "components": [{"class": "Engine.MeshRenderer", "fields": {"m_materials": ["Tex/Shot"]}}]}})",
                "the asset 'Tex/Shot' is a rendertexture, not a material; left empty", false}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Gives each test a fresh content folder with a sky material and two scenes, a runtime that has
// indexed it, and a record of active-scene changes. Tests load scenes through Run and compare fog
// colours as hex text.
class SceneServices : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        // The lighting scene names this material as its skybox by guid, so the two guids must stay
        // equal.
        content.Write("Sky.material.json", R"({"guid": "00000000000000000000000000000c01", "name": "Sky",
          "type": "material", "shader": "Engine/Skybox/Gradient", "colors": {"_TopColor": "#102030"}})");
        // Build index 0 is what LoadSceneAsync(0) looks for. No skybox is given, so the setting is
        // expected to be null while this scene is active.
        content.Write("Game.scene.json", R"({"guid": "00000000000000000000000000000c02", "name": "GameScene",
          "type": "scene", "build": 0, "renderSettings": {"fog": true, "fogColor": "#DDF1FF", "fogEndDistance": 40},
          "roots": [{"name": "Ground"}]})");
        // Has no build index and is therefore loaded by name. Its fog colour differs from the game
        // scene's, which lets the tests tell whose settings are in force.
        content.Write("Light.scene.json", R"({"guid": "00000000000000000000000000000c03", "name": "Lighting_1",
          "type": "scene", "renderSettings": {"fog": true, "fogColor": "#FFD0A0", "fogMode": "Exponential",
          "ambientLight": [0.5, 0.5, 0.5, 1], "skybox": "00000000000000000000000000000c01"},
          "roots": [{"name": "Sun"}]})");
        ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(content.Path().string()));
        // Reads the fog from the settings during the event, so each entry shows whether they had
        // already switched when listeners were told. Either scene can be invalid and is then
        // recorded as "none".
        scenes.EventActiveSceneChanged.Add([this](const Scene& before, const Scene& now) {
            events.push_back((before.IsValid() ? before.Name() : std::string("none")) + " -> " +
                             (now.IsValid() ? now.Name() : std::string("none")) + " fog " +
                             FogHex(rt.Rt().Get<RenderSettings>().FogColor()));
        });
    }
    static std::string FogHex(const Color& c) {
        const Color32 b = Color32::From(c);
        // Six hex digits and the closing zero take 7 of the 8 bytes; alpha is left out.
        char text[8];
        std::snprintf(text, sizeof text, "%02X%02X%02X", b.r, b.g, b.b);
        return text;
    }
    // Steps the runtime until the operation is done, within the limit of 5. Both running out of
    // time and a finished but failed operation give false, so callers need only one check.
    bool Run(const std::shared_ptr<SceneOperation>& op) {
        return rt.StepUntil([&] { return op->IsDone(); }, 5) && op->Succeeded();
    }

    // Members are built in this order and destroyed in reverse. The runtime must come before the
    // two references, which are taken from it, and the folder before the runtime, so that it goes
    // last.
    Content content;
    TestRuntime rt;
    SceneManager& scenes = rt.Rt().Get<SceneManager>();
    RenderSettings& settings = rt.Rt().Get<RenderSettings>();
    std::vector<std::string> events;
};

// The lighting scene loads beside the game scene, becomes active, and the fog follows it (the event sees the
// new fog already); going back to the game scene and unloading the lighting scene restore the game's fog.
TEST_F(SceneServices, TheActiveSceneDecidesTheFogAndItsChangesAreAnnounced) {
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(0)));
    EXPECT_TRUE(settings.Fog());
    EXPECT_EQ(FogHex(settings.FogColor()), "DDF1FF");
    EXPECT_EQ(settings.Skybox(), nullptr);

    // Additive keeps the game scene loaded, which the switches back to it below depend on.
    ASSERT_TRUE(Run(scenes.LoadSceneAsync("Lighting_1", LoadSceneMode::Additive)));
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Lighting_1") << "a load makes the new scene active";
    EXPECT_EQ(FogHex(settings.FogColor()), "FFD0A0");
    EXPECT_EQ(settings.GetFogMode(), FogMode::Exponential);
    ASSERT_NE(settings.Skybox(), nullptr);
    EXPECT_EQ(FogHex(settings.Skybox()->GetColor("_TopColor")), "102030");

    // Changes made while a scene is active stay with that scene.
    settings.SetFogColor(Color(0, 0, 0, 1));
    // The black fog was set while Lighting_1 was active, so the game scene still shows its own
    // colour.
    ASSERT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("GameScene")));
    EXPECT_EQ(FogHex(settings.FogColor()), "DDF1FF");
    EXPECT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("GameScene"))) << "already active: no event";
    ASSERT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("Lighting_1")));
    // Black and not the file's FFD0A0: the change was kept with the scene while another one was
    // active.
    EXPECT_EQ(FogHex(settings.FogColor()), "000000");
    // Unloads the active scene, so the remaining game scene has to take over along with its fog.
    ASSERT_TRUE(Run(scenes.UnloadSceneAsync("Lighting_1")));
    EXPECT_EQ(FogHex(settings.FogColor()), "DDF1FF");

    // One entry per real change: first load, additive load, switch back, switch to Lighting_1 with
    // its fog now black, and the unload. Setting the already active scene adds none. In the last
    // entry the earlier scene is gone by the time of the event, so it reads "none" instead of
    // Lighting_1. Comparing the whole list also catches extra or misordered events.
    const std::vector<std::string> expected = {
        "none -> GameScene fog DDF1FF",      "GameScene -> Lighting_1 fog FFD0A0", "Lighting_1 -> GameScene fog DDF1FF",
        "GameScene -> Lighting_1 fog 000000", "none -> GameScene fog DDF1FF",
    };
    EXPECT_EQ(events, expected);
}

TEST_F(SceneServices, GlobalShaderColoursAndLightmapsLiveInTheSettings) {
    ASSERT_TRUE(Run(scenes.LoadSceneAsync(0)));
    const int top = Shader::PropertyToID("_FogTopColor");
    // Checked before the write, so the value read back can only come from SetGlobalColor. It is
    // written by id and read by name, and both must reach the same entry.
    EXPECT_FALSE(settings.HasGlobalColor(top));
    settings.SetGlobalColor(top, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(settings.GetGlobalColor("_FogTopColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));

    auto colour = std::make_shared<Texture2D>(4, 4);
    // Only the first of the three textures is given; the others may stay null. The list must
    // return the same texture object, not a copy.
    settings.SetLightmaps({LightmapData{colour, nullptr, nullptr}});
    settings.SetLightmapsMode(LightmapsMode::CombinedDirectional);
    ASSERT_EQ(settings.Lightmaps().size(), 1u);
    EXPECT_EQ(settings.Lightmaps()[0].lightmapColor, colour);
    EXPECT_EQ(settings.GetLightmapsMode(), LightmapsMode::CombinedDirectional);
}

}  // namespace
}  // namespace engine
