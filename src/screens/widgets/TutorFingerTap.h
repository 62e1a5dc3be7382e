#pragma once
// The tutorial finger that taps a point of the screen, driven by its animator's triggers "reset", "show" and
// "hide". The weapon choice uses it; the copy in TutorFinger behaves the same.
#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

class TutorFingerTap : public engine::Component {
public:
    /// Moves the finger to the world position and plays "show".
    void Show(const engine::Vec3& worldPosition);
    /// Plays "hide".
    void Hide();
    /// The animator gets "reset".
    void Awake() override;

    static void Describe(engine::TypeBuilder<TutorFingerTap>& t);

private:
    void SetTrigger(const char* trigger);

    engine::Handle<engine::Animator> m_animator;
};

namespace TutorFinger {

class TutorFingerTap final : public ::TutorFingerTap {
public:
    static void Describe(engine::TypeBuilder<TutorFingerTap>& t);
};

}  // namespace TutorFinger
