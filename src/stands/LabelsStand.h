#pragma once
// The name labels' test scene (tests/data/labels): a few fighters walk to and fro on the floor, the
// StatsManager labels them, and one label pops a message up every few seconds. The game's levels place none.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "fighters/person/PersonBase.h"

namespace engine {
class Camera;
}
namespace Mono::Stats {
class StatsManager;
}

namespace Fighters::Testing {

/// A fighter with a nickname of its own, as the enemies will have.
class LabelsFighter final : public Mono::Person::PersonBase {
public:
    std::string Nickname() const override { return m_nickname; }

    static void Describe(engine::TypeBuilder<LabelsFighter>& t);

    std::string m_nickname;
};

/// Sets the StatsManager up with the fighters and the UI camera on Start; each fighter then swings along x
/// around where it stands (m_amplitude world units, one swing per m_period seconds, each a little later than
/// the one before), and the first fighter's label shows m_message every m_messageInterval seconds.
class LabelsStand final : public engine::Component {
public:
    LabelsStand();

    static void Describe(engine::TypeBuilder<LabelsStand>& t);

    engine::Handle<Mono::Stats::StatsManager> m_statsManager;
    engine::Handle<engine::Camera> m_uiCamera;
    std::vector<engine::Handle<Mono::Person::PersonBase>> m_fighters;
    float m_amplitude = 1.0f;        ///< world units either side of the start
    float m_period = 4.0f;           ///< seconds of one swing
    float m_messageInterval = 3.0f;  ///< seconds of game time between two messages
    std::string m_message = "Ouch!";

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Vec3> m_starts;
    float m_time = 0.0f;
    float m_nextMessage = 0.0f;
};

}  // namespace Fighters::Testing
