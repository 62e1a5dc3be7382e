/*
 * Resolves the position on every call, so the answer follows a model that is swapped or released
 * between two calls.
 */
#include "fighters/person/PosedPersonBase.h"

#include "engine/scene/Transform.h"
#include "fighters/person/PersonMesh.h"

namespace Mono::Person {

engine::Vec3 PosedPersonBase::PersonMeshPosition() const {
    auto* self = const_cast<PosedPersonBase*>(this);
    Fighters::PersonMesh* model = self->PersonMesh();
    return model ? model->GetTransform().Position() : self->GetTransform().Position();
}

}  // namespace Mono::Person
