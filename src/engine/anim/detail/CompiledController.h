#pragma once
// The resolved form of a controller that Animators run: names turned into indices, unusable transitions left
// out. Built once per controller.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine::anim_detail {

using Problems = data::ContentProblems;

struct CompiledCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;
};

struct CompiledTransition {
    int destination = -1;
    std::vector<CompiledCondition> conditions;
    std::vector<int> triggers;  ///< triggers tested with If: consumed when the transition is taken
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

struct CompiledState {
    const AnimatorState* source = nullptr;
    int speedParameter = -1;  ///< a float parameter, or -1
    std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
    const AnimatorLayer* source = nullptr;
    float weight = 1.0f;
    int defaultState = -1;  ///< -1 only when the layer has no states
    std::vector<CompiledState> states;
    std::vector<CompiledTransition> anyState;
};

struct CompiledController {
    std::vector<CompiledLayer> layers;
    std::map<std::string, int, std::less<>> parameterIndex;  ///< first parameter of each name
};

/// Index of the first state called `name` in `layer`, or -1.
int FindStateIndex(const AnimatorLayer& layer, std::string_view name);

/// Reports at `path` (and `path`.conditions[i]) what makes `transition` unusable in `layer`; true when usable.
bool CheckTransition(const AnimatorController& controller, const AnimatorLayer& layer,
                     const AnimatorTransition& transition, bool anyState, const std::string& path, Problems& problems);

/// Resolves `controller`; unusable parts are reported (with paths into the controller's data) and left out.
std::unique_ptr<CompiledController> Compile(const AnimatorController& controller, Problems& problems);

}  // namespace engine::anim_detail
