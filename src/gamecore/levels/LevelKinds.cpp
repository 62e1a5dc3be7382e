/*
 * Answers questions about a level object through the type registry and its described fields,
 * without needing the C++ class. A null or dead object, or one without a registered type, is
 * turned away first. The two win checks then find a bool field by name and read it through its
 * address.
 */
#include "gamecore/levels/LevelKinds.h"

#include "engine/core/FieldType.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Korvo::GameCore::Gameplay::LevelKinds {

bool IsA(const engine::Component* object, std::string_view fullName) {
    if (!object || !object->IsAlive() || !object->Type()) return false;
    const engine::TypeInfo* kind = engine::TypeRegistry::Instance().Find(fullName);
    return kind && object->Type()->IsA(*kind);
}

bool LevelWon(const engine::Component* level, bool fallback) {
    if (!level || !level->IsAlive() || !level->Type()) return fallback;
    const engine::FieldInfo* isWin = level->Type()->FindField("IsWin");
    // The address is read as a bool below, so a field of another kind has to end in the fallback
    // here.
    if (!isWin || isWin->Type().Kind() != engine::FieldKind::Bool) return fallback;
    return *static_cast<const bool*>(isWin->Address(level->TypedSelf()));
}

bool AssessmentWon(const engine::Component* choosePersonLevel) {
    if (!choosePersonLevel || !choosePersonLevel->IsAlive() || !choosePersonLevel->Type()) return false;
    const engine::FieldInfo* field = choosePersonLevel->Type()->FindField("m_assessmentLevel");
    // The cast gives null for a field that is not an object reference, so a missing field and a
    // wrongly typed one both end in false.
    const auto* ref = field ? dynamic_cast<const engine::ObjectRefFieldType*>(&field->Type()) : nullptr;
    if (!ref) return false;
    const auto* assessment =
        dynamic_cast<const engine::Component*>(ref->GetTarget(field->Address(choosePersonLevel->TypedSelf())));
    if (!assessment || !assessment->Type()) return false;
    const engine::FieldInfo* isWin = assessment->Type()->FindField("m_isWin");
    if (!isWin || isWin->Type().Kind() != engine::FieldKind::Bool) return false;
    return *static_cast<const bool*>(isWin->Address(assessment->TypedSelf()));
}

}  // namespace Korvo::GameCore::Gameplay::LevelKinds
