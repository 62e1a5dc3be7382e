#pragma once
// A component whose object survives scene changes.
#include "engine/scene/Component.h"

namespace Modules::Core::Scripts::Utils {

class PersistentSceneObject : public engine::Component {
public:
    /// Marks the object (its whole tree, from the root) to be kept across scene changes.
    void Start() override;

    static void Describe(engine::TypeBuilder<PersistentSceneObject>& t);
};

}  // namespace Modules::Core::Scripts::Utils
