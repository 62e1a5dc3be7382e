#pragma once
// Picks one of several environment looks at random when it is created: the scene's sky, the global fog colours
// (the fog fades from the top colour to the bottom one behind each point), and the materials of the conveyors
// and the ground. Each look is an EnvironmentSettings record set on the scene.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Mono::Lighting {

class EnvironmentSettings {
public:
    const std::shared_ptr<engine::Material>& Skybox() const { return skybox; }
    const std::shared_ptr<engine::Material>& Ground() const { return ground; }
    const std::shared_ptr<engine::Material>& Conveyor() const { return conveyor; }
    const engine::Color& FogTopColor() const { return fogTopColor; }
    const engine::Color& FogBottomColor() const { return fogBottomColor; }

    static void Describe(engine::TypeBuilder<EnvironmentSettings>& t);

    std::shared_ptr<engine::Material> skybox;
    std::shared_ptr<engine::Material> ground;
    std::shared_ptr<engine::Material> conveyor;
    engine::Color fogTopColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color fogBottomColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class EnvironmentController final : public engine::Component {
public:
    /// The global shader property ids of "_FogTopColor" and "_FogBottomColor".
    static int FogTopColorId();
    static int FogBottomColorId();

    /// One entry with equal chance: its sky, fog colours, conveyor and ground materials (an empty material
    /// slot leaves what is there). An empty list changes nothing and warns.
    void SetRandomSettings();
    /// The entry the last SetRandomSettings applied; -1 before or when the list was empty.
    int AppliedIndex() const { return m_appliedIndex; }

    static void Describe(engine::TypeBuilder<EnvironmentController>& t);

    std::vector<EnvironmentSettings> environmentSettings;
    std::vector<engine::Handle<engine::MeshRenderer>> conveyorsRenderers;
    engine::Handle<engine::MeshRenderer> groundRenderer;

protected:
    void Awake() override;

private:
    void Apply(const EnvironmentSettings& settings);

    int m_appliedIndex = -1;
};

}  // namespace Mono::Lighting
