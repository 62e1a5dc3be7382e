// glTF models: the generated dolls, files that must be refused, model assets in the catalogue, and model nodes
// in templates.
#include "engine/anim/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ModelAsset.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Takes glTF models through three levels: loading a file directly, loading it as a model asset by
// its address, and placing it as a node of a template. Good files go through LoadOrFail, which
// also rejects warnings; bad ones are loaded directly and their error text is searched for the
// file and the reason. Tests that need altered files write them into a TempFolder, which lives as
// long as the test. In the asset tests every file must be written before the catalogue indexes the
// folder, and addresses then link model, controller and template.
const fs::path kPersons = fs::path(POSEFIGHT_TEST_DATA "/../../content/fighters/person").lexically_normal();
const fs::path kData = fs::path(POSEFIGHT_TEST_DATA "/anim");

// Returns null when loading fails, after recording the failure; it does not end the test, so
// callers must check the result before using it. Warnings count as failures too.
std::shared_ptr<Model> LoadOrFail(const fs::path& file) {
    std::string error;
    std::vector<std::string> warnings;
    auto model = Model::Load(file, error, &warnings);
    EXPECT_TRUE(model) << error;
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list. The same pattern is used below for catalogue, template and asset problems.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return model;
}

// A folder of its own for files a test writes; removed with the test.
class TempFolder {
public:
    // Must be built while a test is running, since the folder takes its name from the current
    // test.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance();
        // A table case's name holds a '/' ("Test/Case"): one folder level, so that removing it leaves nothing.
        std::string name = test->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The seed and the test name make up the folder's name, so tests of one run do not share a
        // folder, but a repeated run can meet the same one again.
        m_path = fs::temp_directory_path() / ("anim-model-" + std::to_string(test->random_seed()) + "-" + name);
        // Clears what an interrupted earlier run may have left, so that old files cannot be
        // indexed together with the new ones.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& Path() const { return m_path; }
    // Replaces a file that already exists. The stream is a temporary that closes at the end of the
    // statement, so the text is complete on disk when the caller reads it next.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(m_path / name) << text; }

private:
    fs::path m_path;
};

// ---- the generated models ----

struct DollCase {
    const char* file;
    std::vector<std::string> shown;   // sub-meshes shown when placed
    // These must exist in the model with a mesh and bones like the shown ones; they differ only in
    // being inactive after Instantiate.
    std::vector<std::string> hidden;  // clothes waiting to be put on
};

void PrintTo(const DollCase& c, std::ostream* os) { *os << c.file; }

class GeneratedModelTest : public ::testing::TestWithParam<DollCase> {};

TEST_P(GeneratedModelTest, LoadsWithEveryHumanoidBoneMappedItsSubMeshesAndClips) {
    const DollCase& tc = GetParam();
    auto model = LoadOrFail(kPersons / tc.file);
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->GetAvatar());
    for (int b = 0; b < kHumanBoneCount; ++b)
        EXPECT_TRUE(model->GetAvatar()->IsMapped(static_cast<HumanBone>(b)))
            << HumanBoneName(static_cast<HumanBone>(b));
    // A set makes the order of the clips irrelevant, while the comparison still fails for a clip
    // that is missing as well as for one that is not expected.
    std::set<std::string> clips;
    for (const auto& c : model->Clips()) clips.insert(c->Name());
    EXPECT_EQ(clips, (std::set<std::string>{"idle", "pose", "run", "dance_0", "dance_1", "dance_2", "dance_3", "jump",
                                            "sit", "idle_action"}));
    EXPECT_TRUE(model->FindClip("run")->IsLooping());
    EXPECT_FALSE(model->FindClip("jump")->IsLooping());

    TestRuntime rt;
    SceneObject* doll = model->Instantiate(rt.World(), nullptr);
    ASSERT_TRUE(doll);
    auto* animator = doll->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // Runs the same checks over both lists, paired with the active state expected of their
    // objects. An empty list, like the dummy's hidden one, simply adds no checks.
    for (const auto& [names, active] : {std::pair{tc.shown, true}, std::pair{tc.hidden, false}})
        for (const std::string& name : names) {
            Transform* t = doll->GetTransform().Find(name);
            ASSERT_TRUE(t) << name;
            EXPECT_EQ(t->Object().ActiveSelf(), active) << name;
            auto* renderer = t->Object().GetComponent<SkinnedMeshRenderer>();
            ASSERT_TRUE(renderer) << name;
            const Mesh& mesh = *renderer->SharedMesh();
            // Validate describes the first thing wrong as text, so an empty string means that the
            // mesh is consistent.
            EXPECT_EQ(mesh.Validate(), "") << name;
            EXPECT_EQ(mesh.colors.size(), mesh.VertexCount()) << name;
            // A vertex names its bone by an index that is used for the bind poses and for the
            // renderer's bones alike, so the two lists must be equally long.
            EXPECT_EQ(renderer->BoneCount(), mesh.bindposes.size()) << name;
        }
    // Hand anchors are named children of the hands.
    const Transform* anchor = animator->GetBoneTransform(HumanBone::LeftHand)->Find("LeftHandAnchor");
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->Parent()->Object().Name(), "LeftHand");
    // At rest the doll stands on the ground, facing +z, its left hand at -x.
    rt.Step();
    EXPECT_LT(animator->GetBoneTransform(HumanBone::LeftHand)->Position().x, 0.0f);
    EXPECT_GT(animator->GetBoneTransform(HumanBone::Head)->Position().y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Model, GeneratedModelTest,
    ::testing::Values(DollCase{"Doll.glb",
                               {"Body", "Head", "Hair", "Accent"},
                               {"Hat_Cap", "Hat_Crown", "Top_Shirt", "Top_Jacket", "Bottom_Shorts", "Bottom_Skirt",
                                "Shoes_Sneakers", "Shoes_Boots"}},
                      DollCase{"DollEnemy.glb", {"Body", "Head", "Hair", "Accent"}, {"Hat_Cap", "Top_Shirt"}},
                      DollCase{"TrainingDummy.glb", {"Torso", "Head", "Arms", "Legs"}, {}}),
    [](const ::testing::TestParamInfo<DollCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so the extension
        // is cut off at the dot: "Doll.glb" becomes "Doll".
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

// The dummy's voxels sit one per vertex: its meshes share their vertices and carry a colour and a dominant
// bone for each.
TEST(Model, TheTrainingDummyHasFewSharedVerticesEachWithAColourAndAFirstBone) {
    auto model = LoadOrFail(kPersons / "TrainingDummy.glb");
    ASSERT_TRUE(model);
    std::size_t vertices = 0;
    for (const auto& mesh : model->Meshes()) {
        vertices += mesh->VertexCount();
        // A quad with four corners of its own needs 6 indices, and 4 is not below 6 / 2 = 3.
        // Staying below half the indices is therefore possible only if neighbouring faces use the
        // same vertices.
        EXPECT_LT(mesh->VertexCount(), mesh->indices.size() / 2) << mesh->name << ": vertices are shared";
        for (const BoneWeight& w : mesh->boneWeights) {
            // At least half of the weight lies in the first slot, so a reader that looks at slot 0
            // alone still gets the bone that matters most to the vertex.
            EXPECT_GE(w.weight[0], 0.5f);
            EXPECT_LT(static_cast<std::size_t>(w.boneIndex[0]), mesh->bindposes.size());
        }
    }
    // The limits apply to the sum over all meshes of the dummy, not to a single one.
    EXPECT_GT(vertices, 300u);
    EXPECT_LT(vertices, 1200u);
}

// ---- files that are refused ----

enum class Made { Fixture, Truncated, BesideAFileOutside };

struct BrokenCase {
    const char* name;
    // For the Truncated case nothing of this name is read from the test data; it is the name under
    // which the cut doll is written.
    std::string file;  // under tests/data/anim
    Made made;         // as it is; the first third of the generated doll; copied into a folder whose parent
                       // holds the Outside.bin it names
    const char* reason;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenModelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenModelTest, IsRefusedWithAnErrorNamingTheFile) {
    const BrokenCase& tc = GetParam();
    TempFolder temp;
    // Stands for the Fixture cases, the missing file among them. The two branches below replace it
    // with a path inside the temporary folder, and the error must then name that path.
    fs::path file = kData / tc.file;
    if (tc.made == Made::Truncated) {
        std::ifstream in(kPersons / "Doll.glb", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        file = temp.Path() / tc.file;
        // Cutting the doll to a third keeps the start of the file intact, so it is still
        // recognised by its beginning and has to be refused for the data that does not follow. The
        // stream closes with the statement, before the loader opens the file.
        std::ofstream(file, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    } else if (tc.made == Made::BesideAFileOutside) {
        fs::create_directories(temp.Path() / "model");
        file = temp.Path() / "model" / tc.file;
        fs::copy_file(kData / tc.file, file);
        // The buffer really exists, one level above the model. The load must therefore fail
        // because of where the file lies and not because it cannot be found.
        temp.Write("Outside.bin", std::string(36, '\0'));
    }
    std::string error;
    EXPECT_FALSE(Model::Load(file, error));
    // generic_string writes the path with forward slashes on every platform, and the loader's
    // message has to spell it the same way.
    EXPECT_NE(error.find(file.generic_string()), std::string::npos) << error;
    EXPECT_NE(error.find(tc.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Model, BrokenModelTest,
    ::testing::Values(BrokenCase{"Missing", "NoSuchDoll.glb", Made::Fixture, "the model file does not exist"},
                      BrokenCase{"Truncated", "Truncated.glb", Made::Truncated, "not a usable glTF file"},
                      BrokenCase{"SkinWithoutBones", "SkinWithoutBones.gltf", Made::Fixture, "skin 0 has no bones"},
                      BrokenCase{"BufferOutsideTheFolder", "BufferOutsideFolder.gltf", Made::BesideAFileOutside,
                                 "lies outside the model's folder; not read"},
                      BrokenCase{"AccessorBeyondItsBuffer", "AccessorBeyondBuffer.gltf", Made::Fixture,
                                 "reaches beyond its buffer"},
                      BrokenCase{"NeedsAnUnreadExtension", "NeedsAnExtension.gltf", Made::Fixture,
                                 "needs the glTF extension KHR_draco_mesh_compression"},
                      BrokenCase{"NotAGltfFile", "Curtain.controller.json", Made::Fixture,
                                 "expected a .gltf or .glb file"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// ---- model assets ----

// A content folder with the generated doll and model files naming it (and a broken copy).
class ModelAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The result is dropped: the call is made for its effect, before a template names the
        // class by the text "Engine.RotationConstraint".
        TypeOf<RotationConstraint>();
        fs::copy_file(kPersons / "Doll.glb", temp.Path() / "Doll.glb");
        fs::copy_file(kPersons / "Person.controller.json", temp.Path() / "Person.controller.json");
        std::ifstream in(kPersons / "Doll.glb", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first 2000 bytes are far too few for the whole doll, so the asset has a source file
        // that exists but cannot be loaded.
        std::ofstream(temp.Path() / "Broken.glb", std::ios::binary) << bytes.substr(0, 2000);
        // The controller is given by address, not by file name. It resolves to the copied graph,
        // which receives the address "Person" further down.
        temp.Write("Doll.model.json", R"({"guid": "aa000000000000000000000000000001", "name": "Doll",
            "address": "Doll", "type": "model", "source": "Doll.glb", "controller": "Person"})");
        temp.Write("Broken.model.json",
                   R"({"guid": "aa000000000000000000000000000002", "name": "Broken", "address": "Broken",
                       "type": "model", "source": "Broken.glb"})");
        // The source climbs out of the folder of its own file. This asset must be refused for the
        // path itself, with a message different from the one for a broken file.
        temp.Write("Escape.model.json",
                   R"({"guid": "aa000000000000000000000000000003", "name": "Escape", "address": "Escape",
                       "type": "model", "source": "../Doll.glb"})");
        // The copied graph is found by address.
        std::ifstream c(temp.Path() / "Person.controller.json");
        std::string graph((std::istreambuf_iterator<char>(c)), std::istreambuf_iterator<char>());
        // Inserts right behind the first brace, so {"x": 1} would become {"address": "Person","x":
        // 1}. The trailing comma relies on the graph having at least one field of its own.
        graph.insert(graph.find('{') + 1, R"("address": "Person",)");
        temp.Write("Person.controller.json", graph);
    }

    // Declared before the runtime on purpose: members are destroyed in reverse order, so the
    // runtime and its assets are gone before the folder is deleted.
    TempFolder temp;
    TestRuntime rt;
    AssetCatalogue& Catalogue() { return rt.Rt().Get<AssetCatalogue>(); }
};

TEST_F(ModelAssetTest, AModelThatCannotBeReadFailsItsLoadWithTheFileAndTheGameGoesOn) {
    rt.ExpectError("Error on load model by key 'Broken': ");
    rt.ExpectError("Error on load model by key 'Escape': ");
    ASSERT_TRUE(Catalogue().Index(temp.Path()));
    // .glb files are not content files.
    EXPECT_TRUE(Catalogue().IndexProblems().empty()) << Catalogue().IndexProblems().front();
    // All three loads are started before a frame is stepped, so the good one is under way together
    // with the two that fail and must not be disturbed by them.
    auto broken = Catalogue().LoadAsync<ModelAsset>("Broken");
    auto escape = Catalogue().LoadAsync<ModelAsset>("Escape");
    auto good = Catalogue().LoadAsync<ModelAsset>("Doll");
    // A failed load counts as done too, so waiting for IsDone ends for all three; Succeeded then
    // tells them apart.
    ASSERT_TRUE(rt.StepUntil([&] { return broken->IsDone() && escape->IsDone() && good->IsDone(); }, 10));
    EXPECT_FALSE(broken->Succeeded());
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "Error on load model by key 'Broken'"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, (temp.Path() / "Broken.glb").generic_string()));
    EXPECT_FALSE(escape->Succeeded());
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error,
                                  "'source' must name the model's glTF file relative to this one, below its folder"));
    ASSERT_TRUE(good->Succeeded());
    rt.Step(3);  // and the frames go on
}

TEST_F(ModelAssetTest, ATemplateModelNodeReachesIntoTheCopyAndPlaysTheGraph) {
    // Just the beginning of the message, with the place in the template: nodes[2] counts from zero
    // and is the Hips/NoSuchBone entry. The end of the message is checked after Instantiate.
    rt.ExpectError("Fighter.template.json: root.children[0].nodes[2].path: the model has no obj");
    // The entries under "nodes" address objects inside the model's copy by path. The first hangs a
    // marker with id 3 under the chest, and the second shows the cap and gives it a constraint
    // whose source refers to that id, so the reference has to cross from one entry to another. The
    // constraint on the body itself is switched off so that it cannot turn the doll.
    temp.Write("Fighter.template.json", R"({"guid": "aa000000000000000000000000000010", "name": "Fighter",
        "address": "Fighter", "type": "template",
        "root": {"name": "Fighter", "children": [
          {"model": "Doll", "id": 1, "name": "Body", "position": [0, 0, 2],
           "components": [{"class": "Engine.RotationConstraint", "fields": {"m_constraintActive": false}}],
           "nodes": [{"path": "Hips/Spine/Chest", "children": [{"name": "Marker", "id": 3, "rotation": [0, 90, 0]}]},
                     {"path": "Hat_Cap", "active": true,
                      "components": [{"class": "Engine.RotationConstraint",
                                      "fields": {"m_sources": [{"m_source": {"ref": 3}, "m_weight": 1}]}}]},
                     {"path": "Hips/NoSuchBone", "active": false}]}]}})");
    ASSERT_TRUE(Catalogue().Index(temp.Path()));
    auto* fighter = dynamic_cast<TemplateAsset*>(Catalogue().LoadNow(*Catalogue().Find("Fighter")));
    ASSERT_TRUE(fighter);
    // The template loads without problems although one path leads nowhere. The wrong path comes to
    // light when the copy is made, and only that entry is left out.
    EXPECT_TRUE(fighter->Problems().empty()) << fighter->Problems().front();
    SceneObject* root = Instantiate(*fighter, nullptr);
    ASSERT_TRUE(root);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "the model has no object 'Hips/NoSuchBone'; entry left out"));
    Transform* body = root->GetTransform().Find("Body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->LocalPosition(), Vec3(0, 0, 2));
    // The cap is among the doll's hidden clothes, so it can be active here only because the
    // template's node switched it on.
    EXPECT_TRUE(body->Find("Hat_Cap")->Object().ActiveSelf());
    ASSERT_TRUE(body->Find("Hips/Spine/Chest/Marker"));

    auto* animator = body->Object().GetComponent<Animator>();
    // The template names no controller. It comes with the model asset, whose file gives "Person".
    ASSERT_TRUE(animator && animator->Controller());
    rt.Step();
    EXPECT_TRUE(animator->IsInState(0, "idle"));
    // Kept by value while idle plays, to show later that the run clip moves the bone and not just
    // that the state's name has changed.
    const Quat thigh = animator->GetBoneTransform(HumanBone::LeftUpperLeg)->LocalRotation();
    animator->SetTrigger("run");
    rt.Step(20);
    EXPECT_TRUE(animator->IsInState(0, "run"));
    EXPECT_FALSE(math::ApproxEqual(animator->GetBoneTransform(HumanBone::LeftUpperLeg)->LocalRotation(), thigh));
    EXPECT_TRUE(body->Object().GetComponent<RotationConstraint>());
    // The constraint put on the hat follows the marker placed inside the copy, after the animation moved it.
    EXPECT_TRUE(
        math::ApproxEqual(body->Find("Hat_Cap")->Rotation(), body->Find("Hips/Spine/Chest/Marker")->Rotation()));
}

// The person graph: each trigger of the person models reaches its state, dances by "dance_index", one-shot
// clips go back by their exit time.
TEST_F(ModelAssetTest, ThePersonGraphReachesEveryStateByItsTrigger) {
    ASSERT_TRUE(Catalogue().Index(temp.Path()));
    auto* doll = dynamic_cast<ModelAsset*>(Catalogue().LoadNow(*Catalogue().Find("Doll")));
    ASSERT_TRUE(doll);
    EXPECT_TRUE(doll->Problems().empty()) << doll->Problems().front();
    SceneObject* o = doll->Instantiate(nullptr);
    auto* a = o->GetComponent<Animator>();
    rt.Step();
    // Fires a trigger, lets the graph run for some frames and returns the state then reached on
    // layer 0. The frames must be enough for the transition, yet for a one-shot clip few enough
    // that it has not gone back by its exit time.
    auto go = [&](const char* trigger, int frames = 30) {
        a->SetTrigger(trigger);
        rt.Step(frames);
        return a->GetCurrentStateName(0);
    };
    // The calls build on one another: each trigger is fired from the state that the previous one
    // reached, so their order is part of the test.
    EXPECT_EQ(go("pose"), "pose");
    EXPECT_EQ(go("run"), "run");
    // Set before the trigger is fired, because the graph uses the index to pick the dance: 2 leads
    // to "dance_2".
    a->SetInteger("dance_index", 2);
    EXPECT_EQ(go("dance"), "dance_2");
    EXPECT_EQ(go("sit"), "sit");
    EXPECT_EQ(go("idle_actions"), "idle_actions");
    EXPECT_EQ(go("idle_action", 20), "idle_action");
    EXPECT_EQ(go("jump", 20), "jump");
    // Lets the jump play out. No trigger is fired here, so the way back to idle must come from the
    // graph itself.
    rt.StepSeconds(1.5);
    EXPECT_EQ(a->GetCurrentStateName(0), "idle");  // the jump's exit time
}

}  // namespace
}  // namespace engine
