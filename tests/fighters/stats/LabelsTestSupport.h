#pragma once
// The name labels' test rig: a main camera looking along +z, a UI camera over a 1080 x 1920 screen, a canvas
// with the labels' parent, a StatsManager with the shipped label template, and fighters that stand in for
// PersonBase (their viewport position comes from the main camera unless a test fixes it).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "fighters/FightersTypes.h"
#include "fighters/person/IStats.h"
#include "fighters/stats/StatsManager.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/UIAnimProperties.h"

namespace labels_test {

inline constexpr const char* kLabelTemplate = "Fighters/Stats/UIStatsController";
inline constexpr const char* kMessageTemplate = "Fighters/Stats/UIStatsMessage";

/// A fighter as the labels see it.
class LabelTarget final : public engine::Component, public Mono::Person::IStats {
public:
    std::string Nickname() const override { return nickname; }
    bool IsMe() const override { return false; }
    bool IsAlive() const override { return alive; }
    bool GetIsActive() const override { return active; }
    void SetIsActive(bool a) override { active = a; }
    engine::Transform& Transform() override { return GetTransform(); }
    engine::Vec3 GetGlobalPosition() const override {
        return GetTransform().Position() + engine::Vec3(0.0f, statsHeight, 0.0f);
    }
    engine::Vec3 GetScreenPosition() const override {
        const engine::Camera* camera = Rt().Get<engine::RenderSystem>().MainCamera();
        return camera ? camera->WorldToScreenPoint(GetGlobalPosition()) : engine::Vec3(0.0f);
    }
    engine::Vec3 GetViewportPosition() const override {
        if (viewport) return *viewport;
        const engine::Camera* camera = Rt().Get<engine::RenderSystem>().MainCamera();
        return camera ? camera->WorldToViewportPoint(GetGlobalPosition()) : engine::Vec3(0.0f);
    }
    std::string GetCountryCode() override { return "default"; }

    std::string nickname = "fighter";
    bool alive = true;
    bool active = true;
    float statsHeight = 2.0f;
    std::optional<engine::Vec3> viewport;  ///< fixed by a test; else projected by the main camera

    static void Describe(engine::TypeBuilder<LabelTarget>& t) {
        t.Name("Tests.Labels.LabelTarget").Base<engine::Component>().Interface<Mono::Person::IStats>();
    }
};

class LabelsRig {
public:
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;

    LabelsRig() {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();  // the pop-up's animator graph source
        Korvo::Core::UI::RegisterUIAnimProperties(rt);  // what its clips animate
        Fighters::RegisterFightersTypes();
        engine::TypeOf<LabelTarget>();
        Catalogue().Index(POSEFIGHT_TEST_DATA "/../../content/fighters/stats");
        rt.Rt().Get<engine::UiSystem>().SetScreenSize(engine::Vec2(kWidth, kHeight));

        engine::SceneObject* main = rt.Create("Main Camera");
        main->SetTag("MainCamera");
        main->GetTransform().SetPosition(engine::Vec3(0.0f, 1.5f, -8.0f));
        mainCamera = main->AddComponent<engine::Camera>();
        uiCamera = rt.Create("UI Camera")->AddComponent<engine::Camera>();

        engine::SceneObject* canvas = rt.Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        group = canvas->AddComponent<engine::CanvasGroup>();
        engine::SceneObject* parentObject = rt.Create("Labels", &canvas->GetTransform());
        parent = parentObject->AddComponent<engine::RectTransform>();
        parent->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
        parent->SetSizeDelta(engine::Vec2(0.0f));
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }

    /// A manager over the labels' parent; `templateKey` as an unresolved reference (loaded on first need).
    Mono::Stats::StatsManager* MakeManager(const std::string& templateKey = kLabelTemplate) {
        engine::SceneObject* object = rt.Create("StatsManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<Mono::Stats::StatsManager>();
        manager->m_uiStatsControllerAssetReference = engine::AssetRef<engine::TemplateAsset>(templateKey);
        manager->m_uiStatsParentRectTransform = parent;
        manager->m_statsCanvasGroup = group;
        Container().InjectTree(*object);
        object->SetActive(true);
        return manager;
    }

    LabelTarget* MakeFighter(const std::string& name, const engine::Vec3& position) {
        engine::SceneObject* object = rt.Create(name);
        object->GetTransform().SetPosition(position);
        auto* fighter = object->AddComponent<LabelTarget>();
        fighter->nickname = name;
        return fighter;
    }

    /// Where a label of `fighter` belongs in the parent's local space: the anchor's viewport point on the screen,
    /// from the screen's centre (the parent's origin).
    engine::Vec2 ExpectedLocal(const LabelTarget& fighter) const {
        const engine::Vec3 v = fighter.GetViewportPosition();
        return engine::Vec2(v.x * kWidth - kWidth / 2.0f, v.y * kHeight - kHeight / 2.0f);
    }

    engine::TestRuntime rt;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* parent = nullptr;
};

}  // namespace labels_test
