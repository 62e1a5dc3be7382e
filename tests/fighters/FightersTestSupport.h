#pragma once
// Shared pieces of the fighters' tests: the services a fighter and its model are injected with, the hand-item
// fixtures of tests/data/fighters, a person model assembled in code from a description of its anchors, hand
// views and decoration pieces, and a fighter that records what its model tells it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/ShapeMeshController.h"
#include "gameconfig/PersonConfig.h"
#include "gameconfig/WeaponSet.h"
#include "fighters/person/HandItemAnchor.h"
#include "fighters/person/HandItemView.h"
#include "fighters/person/IFightLevel.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/pose/IKController.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "publisher/PublisherServices.h"

namespace fighters_test {

using Anchor = HandItemAnchor::EHandAnchorType;
using Fighters::PersonMesh;
using Mono::Person::PersonBase;
using Mono::Person::Player::PersonMovement;

inline constexpr const char* kClaw = "e4a00000000000000000000000000001";
inline constexpr const char* kBag = "e4a00000000000000000000000000002";
inline constexpr const char* kBanana = "e4a00000000000000000000000000003";
inline constexpr const char* kPlain = "e4a00000000000000000000000000004";
inline constexpr const char* kNoItem = "e4a00000000000000000000000000005";
inline constexpr const char* kShooter = "e4a00000000000000000000000000006";

/// A fighter that counts what its model tells it of a placed set.
class TestFighter final : public PersonBase {
public:
    void OnSingleWeapon(WeaponController* weapon) override {
        ++singles;
        lastSingle = weapon;
    }
    void OnTwoWeapons() override { ++pairs; }
    void SetState(EPersonState state) { m_personState = state; }

    int singles = 0;
    int pairs = 0;
    WeaponController* lastSingle = nullptr;

    static void Describe(engine::TypeBuilder<TestFighter>& t) { t.Name("Tests.Fighters.TestFighter").Base<PersonBase>(); }
};

/// A fighter of the player's side.
class TestPlayer final : public PersonBase {
public:
    bool IsMe() const override { return true; }
    void SetState(EPersonState state) { m_personState = state; }
    static void Describe(engine::TypeBuilder<TestPlayer>& t) { t.Name("Tests.Fighters.TestPlayer").Base<PersonBase>(); }
};

/// An enemy-side fighter of another class than TestFighter (as the training dummy is to the enemies).
class OtherFighter final : public PersonBase {
public:
    void SetState(EPersonState state) { m_personState = state; }
    static void Describe(engine::TypeBuilder<OtherFighter>& t) {
        t.Name("Tests.Fighters.OtherFighter").Base<PersonBase>();
    }
};

/// The running level when it is a fight level.
class FightLevelStub final : public engine::Component, public Fighters::IFightLevel {
public:
    bool IsFightState() const override { return fighting; }
    bool fighting = true;
    static void Describe(engine::TypeBuilder<FightLevelStub>& t) {
        t.Name("Tests.Fighters.FightLevelStub").Base<engine::Component>().Interface<Fighters::IFightLevel>();
    }
};

/// A person model made in code: its anchors and views are named after their kind and index
/// ("Weapon_nails_0", "View_2").
struct PersonSpec {
    std::vector<Anchor> weaponAnchors{Anchor::nails, Anchor::nails};
    std::vector<Anchor> shieldAnchors{Anchor::bag, Anchor::bag};
    /// Hand order: the first hand's views first.
    std::vector<std::vector<Anchor>> views{{Anchor::nails}, {Anchor::nails}, {Anchor::bag}, {Anchor::bag}};
    int decorationBodies = 0;
    int decorationMeshes = 0;
    /// A pose rig ("Rig") with a kinematic root body ("Root") and one jointed limb body ("Limb") below it.
    bool rig = false;
};

/// A closed box of eight corners, half size `half`.
inline std::shared_ptr<engine::Mesh> BoxMesh(float half) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(engine::Vec3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
    mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                     2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    mesh->subMeshes.push_back(engine::SubMesh{0, 36, ""});
    mesh->RecalculateBounds();
    return mesh;
}

/// The services the fighters are injected with, the game signals and the hand-item fixtures.
class FightersRig {
public:
    FightersRig() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        engine::TypeOf<Configs::GameConfig>();
        engine::TypeOf<TestFighter>();
        engine::TypeOf<TestPlayer>();
        engine::TypeOf<OtherFighter>();
        engine::TypeOf<FightLevelStub>();
        rt.World().SetLayerName(13, "Weapon");
        rt.World().SetLayerName(14, "Voxel");
        rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/fighters");
        engine::SignalBusInstaller::Install(Container());
        Publisher::BindPublisherServices(Container());  // the sound player's table the bodies play through
        Container().BindInstance(&gameConfig);
        Container().BindInstance(&personConfig);
        Container().BindInstance(&gameData);
        Container().Bind<DevTools::Common::AssetReferenceExtension::Table>().AsSingle();  // the bodies' fly effects
        Levels::Signals::DeclareGameSignals(*Container().Resolve<engine::SignalBus>());
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }

    /// A set of the fixture templates by GUID, as unresolved references: each loads on a later frame unless
    /// it was loaded before.
    std::shared_ptr<Configs::WeaponSet> Set(std::vector<std::string> keys) {
        auto set = std::make_shared<Configs::WeaponSet>();
        for (auto& k : keys) set->m_handItemAssetReferences.emplace_back(std::move(k));
        m_sets.push_back(set);
        return set;
    }

    PersonMesh* BuildPerson(const PersonSpec& spec, engine::Transform* parent = nullptr) {
        engine::SceneObject* root = rt.Create("Person", parent);
        root->SetActive(false);
        auto* mesh = root->AddComponent<PersonMesh>();
        std::vector<int> seen(8, 0);
        auto addAnchors = [&](const std::vector<Anchor>& types, const char* kind,
                              std::vector<engine::Handle<HandItemAnchor>>& out) {
            std::vector<int> count(8, 0);
            for (Anchor type : types) {
                const auto& names = engine::EnumNames<Anchor>::Get();
                const std::string name = std::string(kind) + "_" + std::string(names[static_cast<int>(type)].name) +
                                         "_" + std::to_string(count[static_cast<int>(type)]++);
                auto* anchor = rt.Create(name, &root->GetTransform())->AddComponent<HandItemAnchor>();
                anchor->m_handAnchorType = type;
                out.emplace_back(anchor);
            }
        };
        addAnchors(spec.weaponAnchors, "Weapon", mesh->m_weaponAnchors);
        addAnchors(spec.shieldAnchors, "Shield", mesh->m_shieldAnchors);
        for (std::size_t i = 0; i < spec.views.size(); ++i) {
            auto* view = rt.Create("View_" + std::to_string(i), &root->GetTransform())->AddComponent<HandItemView>();
            view->m_handAnchorTypeList = spec.views[i];
            mesh->m_handsItemViews.emplace_back(view);
        }
        for (int i = 0; i < spec.decorationBodies; ++i) {
            engine::SceneObject* piece = rt.Create("Deco_" + std::to_string(i), &root->GetTransform());
            piece->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.0f + 0.3f * i, 0.0f));
            piece->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.1f));
            mesh->m_decorationRigidbodies.emplace_back(piece->AddComponent<engine::Rigidbody>());
        }
        auto* shape = root->AddComponent<Fighters::ShapeMeshController>();
        mesh->m_shapeMeshController = shape;
        for (int i = 0; i < spec.decorationMeshes; ++i) {
            engine::SceneObject* part = rt.Create("Skin_" + std::to_string(i), &root->GetTransform());
            part->GetTransform().SetLocalPosition(engine::Vec3(0.5f * i, 0.5f, 0.0f));
            auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
            renderer->SetSharedMesh(BoxMesh(0.1f + 0.05f * i));
            mesh->m_decorationSkinnedMeshRenderers.emplace_back(renderer);
            shape->m_skinnedMeshRenderers.emplace_back(renderer);
        }
        if (spec.rig) {
            auto* rig = rt.Create("Rig", &root->GetTransform())->AddComponent<Fighters::IKController>();
            engine::SceneObject* rootBody = rt.Create("Root", &rig->GetTransform());
            rootBody->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 2.0f, 0.0f));  // clear of the hand items
            rootBody->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.2f));
            rig->m_rootRigidbody = rootBody->AddComponent<engine::Rigidbody>();
            rig->m_rootRigidbody->SetIsKinematic(true);
            rig->m_rootRigidbody->SetUseGravity(false);
            engine::SceneObject* limb = rt.Create("Limb", &rootBody->GetTransform());
            limb->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.3f, 0.0f));
            limb->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.1f));
            limb->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            limb->AddComponent<engine::CharacterJoint>()->SetConnectedBody(rig->m_rootRigidbody.Get());
            mesh->m_controller = rig;
        }
        Container().InjectTree(*root);
        root->SetActive(true);
        return mesh;
    }

    /// A fighter holding `mesh` (made its child), initialised and alive.
    template <class F = TestFighter>
    F* FighterFor(PersonMesh* mesh, const std::string& name = "Fighter") {
        engine::SceneObject* o = rt.Create(name);
        o->SetActive(false);
        auto* fighter = o->AddComponent<F>();
        fighter->m_movement = o->AddComponent<PersonMovement>();
        fighter->m_personMesh = mesh;
        if (mesh) mesh->GetTransform().SetParent(&o->GetTransform(), false);
        Container().InjectTree(*o);
        o->SetActive(true);
        fighter->Init(nullptr);
        if (mesh) mesh->Setup(fighter);
        return fighter;
    }

    /// Steps until the set is placed (EventWeaponInitialized); false when it never is.
    bool PlaceAndWait(PersonMesh& mesh, Configs::WeaponSet& set, int* raised = nullptr) {
        int count = 0;
        mesh.EventWeaponInitialized.AddListener([&count](PersonMesh*) { ++count; });
        mesh.SetupWeapons(&set);
        const bool placed = rt.StepUntil([&] { return count > 0; }, 10);
        rt.Step(2);
        if (raised) *raised = count;
        mesh.EventWeaponInitialized.RemoveAllListeners();
        return placed;
    }

    static const PersonSpec& DefaultSpec();

    /// A fighter of class F holding a person model with the fixture items `keys` placed and owned; it listens
    /// to its model's contacts.
    template <class F>
    F* Armed(const std::string& name, std::vector<std::string> keys) {
        PersonMesh* mesh = BuildPerson(DefaultSpec());
        // Apart from the others, so no two fighters' items touch before a test moves them.
        const engine::Vec3 place(3.0f * static_cast<float>(m_armed++), 0.0f, 0.0f);
        mesh->GetTransform().SetPosition(place);
        auto set = Set(std::move(keys));
        PlaceAndWait(*mesh, *set);
        F* fighter = FighterFor<F>(mesh, name);
        fighter->GetTransform().SetPosition(place);
        mesh->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
        mesh->Setup(fighter);
        fighter->OnMeshReady();
        return fighter;
    }

    /// A fight level stub registered as the running level.
    FightLevelStub* EnterFightLevel() {
        auto* level = rt.Create("Level")->AddComponent<FightLevelStub>();
        gameData.SetAbstractCustomLevelInfoComponent(level);
        return level;
    }

    engine::TestRuntime rt;
    Configs::GameConfig gameConfig;
    Configs::PersonConfig personConfig;
    Modules::Core::Modules::Scripts::Model::GameData::GameDataModel gameData;

private:
    std::vector<std::shared_ptr<Configs::WeaponSet>> m_sets;
    int m_armed = 0;
};

inline const PersonSpec& FightersRig::DefaultSpec() {
    static const PersonSpec spec;
    return spec;
}

/// The names of the hand views that are shown, in view order.
inline std::vector<std::string> ShownViews(const PersonMesh& mesh) {
    std::vector<std::string> out;
    for (const auto& v : mesh.HandsItemViews())
        if (v.Get() && v->Object().ActiveSelf()) out.push_back(v->Object().Name());
    return out;
}

}  // namespace fighters_test
