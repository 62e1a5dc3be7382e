#pragma once
// Gives the Animator on its object the controller graph of an animator content file. Templates cannot point an
// Animator at a controller file themselves, so panel and widget templates put this component beside it.
#include <map>
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

namespace Korvo::Core::UI {

class AnimatorControllerSource final : public engine::Component {
public:
    /// The project's graphs by content file (bound in the project container).
    class Cache {
    private:
        friend class AnimatorControllerSource;
        std::map<const engine::Asset*, std::shared_ptr<const engine::AnimatorController>> m_controllers;
    };

    static void Describe(engine::TypeBuilder<AnimatorControllerSource>& t);

    /// Sets the graph on the Animator of this object (an error in the log when there is none or the file is not
    /// a usable graph). Without injection (a copy made outside a container) the graph is read for this object
    /// alone.
    void Awake() override;
    /// The same, callable before the object is injected and wakes (a module installer that binds the graph's
    /// state behaviours does it); an animator that has the graph already keeps its state and behaviour objects.
    void Apply(Cache& cache);

    /// The graph read from an animator content file, shared through `cache`; nullptr (problems in the log) when
    /// the file is not a graph.
    static std::shared_ptr<const engine::AnimatorController> ControllerOf(Cache& cache,
                                                                         const engine::DocumentAsset& asset);

private:
    engine::AssetRef<engine::DocumentAsset> m_controller;
    Cache* m_cache = nullptr;
};

}  // namespace Korvo::Core::UI
