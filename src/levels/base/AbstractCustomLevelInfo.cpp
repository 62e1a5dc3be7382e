#include "levels/base/AbstractCustomLevelInfo.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/player/Player.h"
#include "levels/base/CameraStatesManager.h"

std::span<const engine::EnumName> engine::EnumNames<Mono::CustomLevels::AbstractCustomLevelInfo::GameState>::Get() {
    static constexpr EnumName kNames[] = {{0, "nothing"}, {1, "win"}, {2, "loss"}};
    return kNames;
}

namespace Mono::CustomLevels {

void AbstractCustomLevelInfo::Describe(engine::TypeBuilder<AbstractCustomLevelInfo>& t) {
    t.Name("Mono.CustomLevels.AbstractCustomLevelInfo").Base<Korvo::GameCore::Gameplay::LevelInfo>();
    t.Field("m_cameraStatesManager", &AbstractCustomLevelInfo::m_cameraStatesManager);
    t.Field("m_followSecondCameraTransforms", &AbstractCustomLevelInfo::m_followSecondCameraTransforms);
    t.Field("IsWin", &AbstractCustomLevelInfo::IsWin);  // the game flow's result screens read it by name
    t.InjectOptional(&AbstractCustomLevelInfo::m_player);
}

std::vector<engine::Transform*> AbstractCustomLevelInfo::FollowSecondCameraTransforms() const {
    std::vector<engine::Transform*> out;
    out.reserve(m_followSecondCameraTransforms.size());
    for (const auto& h : m_followSecondCameraTransforms)
        if (engine::SceneObject* object = h.Get()) out.push_back(&object->GetTransform());
    return out;
}

engine::Transform* AbstractCustomLevelInfo::FollowSecondCameraTransform(std::size_t index) const {
    if (index >= m_followSecondCameraTransforms.size()) return nullptr;
    engine::SceneObject* object = m_followSecondCameraTransforms[index].Get();
    return object ? &object->GetTransform() : nullptr;
}

void AbstractCustomLevelInfo::SetFollowSecondCameraTransforms(std::span<engine::Transform* const> transforms) {
    m_followSecondCameraTransforms.clear();
    for (engine::Transform* t : transforms)
        m_followSecondCameraTransforms.emplace_back(t ? &t->Object() : nullptr);
}

}  // namespace Mono::CustomLevels
