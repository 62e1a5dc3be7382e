#pragma once
// The pose editor's tests: the shipped doll with its rig, a person that owns it, a main camera looking along +z
// at it, and the game signals on a bus.
#include <gtest/gtest.h>

#include <string>

#include "fighters/FightersTestSupport.h"
#include "engine/LayerSettings.h"
#include "modules/ModulesTypes.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "fighters/pose/AbstractClamp.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/CenterDummy.h"
#include "fighters/pose/ChestRotationDummy.h"
#include "fighters/pose/DummyConfig.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/HeadDummy.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/IPlayerInfo.h"

namespace pose_test {

using namespace Fighters;
using engine::Vec3;

/// The person that owns a posed model.
class TestPerson final : public engine::Component, public IPlayerInfo {
public:
    bool IsLanding() const override { return landing; }
    bool NeedStartPose() const override { return needStartPose; }
    void SetNeedStartPose(bool v) override { needStartPose = v; }
    engine::Quat ChestRotation() const override { return chest; }
    Vec3 PersonMeshPosition() const override { return GetTransform().Position(); }
    bool IsPlayer() const override { return player; }

    bool landing = false, needStartPose = true, player = true;
    engine::Quat chest = engine::math::Euler(0.0f, 90.0f, 0.0f);

    static void Describe(engine::TypeBuilder<TestPerson>& t) { t.Name("Tests.Pose.TestPerson").Base<engine::Component>(); }
};

/// The doll "Person_girl_0" standing at the origin facing +x, its person, a camera 3 units in front of it along
/// -z, the game signals and a DummyConfig with the defaults.
class PoseScene {
public:
    PoseScene() {
        engine::TypeOf<TestPerson>();
        Modules::Core::RegisterModulesTypes();
        rig.rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/../../content");
        engine::LayerSettings::Apply(rig.rt.Rt());
        engine::PhysicsSettings::Apply(rig.rt.Rt());
        rig.Container().BindInstance(&config);
        engine::SceneObject* cameraObject = rig.rt.World().Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->GetTransform().SetPosition(Vec3(0.0f, 0.9f, -3.0f));
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* asset = Load<engine::TemplateAsset>("Fighters/Persons/Person_girl_0");
        model = asset ? engine::Instantiate(*asset, nullptr, &rig.Container()) : nullptr;
        if (!model) return;
        model->GetTransform().SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
        person = model->AddComponent<TestPerson>();
        ik = model->GetComponent<IKController>();
        engine::SceneObject* driver = rig.rt.World().Create("DummyManager");
        manager = driver->AddComponent<DummyManager>();
        rig.Container().Inject(*manager);
        rig.EnterFightLevel();  // the rig waits for a running level before it sets its handles up
    }

    template <class T>
    T* Load(const std::string& key) {
        auto& catalogue = rig.rt.Rt().Get<engine::AssetCatalogue>();
        const engine::AssetLocation* location = catalogue.Find(key);
        return location ? engine::AssetTraits<T>::Cast(catalogue.LoadNow(*location)) : nullptr;
    }
    template <class T = DummyController>
    T* HandleNamed(const std::string& name) {
        if (model)
            for (DummyController* d : model->GetComponentsInChildren<DummyController>(true))
                if (d->Object().Name() == name) return dynamic_cast<T*>(d);
        return nullptr;
    }
    /// Init of the rig with the person, until every handle is inited; then the driver takes the rig.
    bool Ready(bool poseState = true) {
        ik->Init(person);
        const bool ok = rig.rt.StepUntil(
            [&] {
                for (DummyController* d : ik->DummyControllers())
                    if (!d->IsInited()) return false;
                return true;
            },
            30);
        manager->Init(ik);
        manager->AddFingerEventListeners();
        if (poseState) rig.Bus().Fire(Levels::Signals::kOnSelected, Levels::Signals::WeaponSetItemPayload{});
        return ok;
    }
    engine::Vec2 ScreenOf(const Vec3& world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Input& Input() { return rig.rt.Rt().Get<engine::Input>(); }

    fighters_test::FightersRig rig;
    DummyConfig config;
    engine::Camera* camera = nullptr;
    engine::SceneObject* model = nullptr;
    TestPerson* person = nullptr;
    IKController* ik = nullptr;
    DummyManager* manager = nullptr;
};

}  // namespace pose_test
