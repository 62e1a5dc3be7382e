/*
 * Gives the Animator on the same object a controller built from an animator file. Awake chooses
 * between the injected cache and a temporary one, Apply finds the animator and the file, and
 * ControllerOf parses the file or returns the earlier result. Components that share a cache
 * therefore share one controller per file. Failures are logged and leave the animator as it was.
 */
#include "framework/ui/AnimatorControllerSource.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::Core::UI {

void AnimatorControllerSource::Describe(engine::TypeBuilder<AnimatorControllerSource>& t) {
    t.Name("Korvo.Core.UI.AnimatorControllerSource").Base<engine::Component>();
    t.Field("m_controller", &AnimatorControllerSource::m_controller);
    // Optional, so m_cache may be null; Awake relies on that to choose its path.
    t.InjectOptional(&AnimatorControllerSource::m_cache);
}

// The asset's address is the cache key, so a document changed in place would still give the
// controller first built from it.
std::shared_ptr<const engine::AnimatorController> AnimatorControllerSource::ControllerOf(
    Cache& cache, const engine::DocumentAsset& asset) {
    auto& controllers = cache.m_controllers;
    if (auto it = controllers.find(&asset); it != controllers.end()) return it->second;
    if (asset.Type() != engine::AssetType::Animator) {
        engine::log::Error("AnimatorControllerSource: '" + asset.FileName() + "' is not an animator file");
        // The null is stored too, so a wrong file type is reported once per cache and later
        // lookups return null quietly.
        controllers.emplace(&asset, nullptr);
        return nullptr;
    }
    engine::data::ContentProblems problems;
    std::shared_ptr<const engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(asset.Document(), &problems);
    // Runs only on the first read through a given cache; problems do not by themselves stop the
    // controller from being used.
    for (const auto& problem : problems.All()) engine::log::Error(asset.FileName() + ": " + problem.message);
    controllers.emplace(&asset, controller);
    return controller;
}

void AnimatorControllerSource::Awake() {
    if (m_cache) {
        Apply(*m_cache);
        return;
    }
    // Copies made without a container (pooled or repeated list items) are not injected: they read the file for
    // themselves.
    Cache own;
    Apply(own);
}

void AnimatorControllerSource::Apply(Cache& cache) {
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
    auto controller = ControllerOf(cache, *document);
    // Compares pointers, not contents, so an animator that already holds this very controller is
    // not set again.
    if (controller && animator->Controller() != controller) animator->SetController(controller);
}

}  // namespace Korvo::Core::UI
