#include "framework/ui/AnimatorControllerSource.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace Korvo::Core::UI {

void AnimatorControllerSource::Describe(engine::TypeBuilder<AnimatorControllerSource>& t) {
    t.Name("Korvo.Core.UI.AnimatorControllerSource").Base<engine::Component>();
    t.Field("m_controller", &AnimatorControllerSource::m_controller);
}

std::shared_ptr<const engine::AnimatorController> AnimatorControllerSource::ControllerOf(
    engine::Runtime& runtime, const engine::DocumentAsset& asset) {
    auto& controllers = runtime.Get<Cache>().m_controllers;
    if (auto it = controllers.find(&asset); it != controllers.end()) return it->second;
    if (asset.Type() != engine::AssetType::Animator) {
        engine::log::Error("AnimatorControllerSource: '" + asset.FileName() + "' is not an animator file");
        controllers.emplace(&asset, nullptr);
        return nullptr;
    }
    std::vector<std::string> problems;
    std::shared_ptr<const engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(asset.Document(), &problems);
    for (const auto& problem : problems) engine::log::Error(asset.FileName() + ": " + problem);
    controllers.emplace(&asset, controller);
    return controller;
}

void AnimatorControllerSource::Awake() { Apply(); }

void AnimatorControllerSource::Apply() {
    auto* animator = Object().GetComponent<engine::Animator>();
    if (!animator) {
        engine::log::Error("AnimatorControllerSource: '" + Object().Name() + "' has no Animator to give a graph to");
        return;
    }
    const engine::DocumentAsset* document = m_controller.Get();
    if (!document) {
        engine::log::Error("AnimatorControllerSource: '" + Object().Name() + "': m_controller ('" + m_controller.Key() +
                           "') is not an animator file of the catalogue");
        return;
    }
    auto controller = ControllerOf(Rt(), *document);
    if (controller && animator->Controller() != controller) animator->SetController(controller);
}

}  // namespace Korvo::Core::UI
