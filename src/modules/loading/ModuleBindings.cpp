#include "modules/loading/ModuleBindings.h"

#include <algorithm>
#include <climits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "modules/base/BaseModule.h"
#include "modules/base/Module.h"
#include "modules/loading/Registrator.h"
#include "modules/ui/depended/DependedUi.h"

namespace Modules::Core::Modules::Scripts::Loading {

int GetClassOrder(const Base::BaseModule& component) {
    if (dynamic_cast<const Base::Module*>(&component)) return 1;
    if (dynamic_cast<const UI::ModuleViewBase*>(&component)) return 2;
    if (dynamic_cast<const UI::DependedUiBase*>(&component)) return 3;
    engine::log::Error("Unknown base type for " + (component.Type() ? component.Type()->FullName() : std::string("?")));
    return INT_MAX;
}

void ExtraBindingsFromRootObjects(engine::Container& container, const std::vector<engine::SceneObject*>& roots) {
    using Korvo::Core::UI::AnimatorControllerSource;
    auto* graphs = container.TryResolve<AnimatorControllerSource::Cache>();
    for (engine::SceneObject* root : roots) {
        if (!root) continue;
        // Content animators get their graph when they wake, which is after this: give it now, so the graph's
        // state behaviours exist to be bound.
        if (graphs)
            for (auto* source : root->GetComponentsInChildren<AnimatorControllerSource>(true)) source->Apply(*graphs);
        for (engine::Animator* animator : root->GetComponentsInChildren<engine::Animator>(true))
            for (const auto& b : animator->BehaviourObjects()) {
                container.BindObjectAs(b.object, *b.type, *b.type, {}, true);
                // Behaviours are no components, so the scene's injection does not reach them: the container
                // fills their members when it starts, before the animator's first step.
                container.QueueForInject(b.object, *b.type);
            }
    }

    std::vector<Base::BaseModule*> components;
    for (engine::SceneObject* root : roots)
        if (root) {
            auto found = root->GetComponentsInChildren<Base::BaseModule>(true);
            components.insert(components.end(), found.begin(), found.end());
        }
    std::vector<std::pair<int, Base::BaseModule*>> ordered;
    for (Base::BaseModule* c : components) ordered.emplace_back(GetClassOrder(*c), c);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, component] : ordered) component->InstallBindings(container);

    container.Bind<engine::di::IDisposable>().To<Controller::Registrator>().AsSingle().NonLazy();
}

}  // namespace Modules::Core::Modules::Scripts::Loading
