/*
 * Shared helpers for the wheel's motion, hiding, colours, coin text and win effect. WheelTurn
 * keeps its state between frames: Begin sets the goal, Advance moves towards it, and the end angle
 * becomes the next start. HideClipWait joins an event and a timer into one callback.
 */
#include "meta/wheel/ui/WheelParts.h"

#include <cmath>
#include <sstream>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "meta/wheel/WheelSpin.h"
#include "modules/ui/adapters/ParticleEffect.h"

namespace Korvo::Modules::FortuneWheel {

void WheelTurn::Begin(float targetAngle, int fullCircles) {
    elapsed = 0.0f;
    started = true;
    finalAngle = targetAngle + 360.0f * static_cast<float>(fullCircles);
}

bool WheelTurn::Advance(float dt, float duration, engine::SceneObject* disc, engine::SceneObject* pointer,
                        float pointerAngle, float pointerPeriod) {
    bool ended = false;
    if (started) {
        const float t = elapsed + dt;
        // A time exactly equal to the duration still counts as turning; the turn ends on the next
        // step past it, with elapsed held at duration so the disc lands on finalAngle.
        if (t > duration) {
            started = false;
            elapsed = duration;
            ended = true;
        } else {
            elapsed = t;
        }
        if (disc)
            disc->GetTransform().SetLocalEulerAngles(
                engine::Vec3(0.0f, 0.0f, Spin::TurnAngle(startAngle, finalAngle, elapsed, duration)));
    }
    if (pointer) {
        const float factor = started ? Spin::PointerFactor(elapsed, pointerPeriod) : 0.0f;
        pointer->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, pointerAngle * factor));
    }
    // Done after the disc is posed, since TurnAngle still needs the old start. A target of 90 with
    // 5 circles gives 1890, which leaves 90 here.
    if (ended) startAngle = std::fmod(finalAngle, 360.0f);
    return ended;
}

void HideClipWait::Start(engine::Component& owner, FortuneWheelAnimatorEvents* events, float timeout,
                         std::function<void()> done) {
    // Both callbacks below hold this object's address, so it must live as long as the owner's
    // listener and tween.
    m_done = std::move(done);
    m_events = engine::Handle<FortuneWheelAnimatorEvents>(events);
    if (events) m_listener = events->EventAnimationHideFinished.AddListener([this] { Finish(); }, &owner);
    engine::Sequence wait = engine::Tweens(owner.Rt()).NewSequence();
    wait.AppendInterval(events ? timeout : 0.0f).AppendCallback([this] { Finish(); });
    wait.SetTarget(&owner);
}

void HideClipWait::Finish() {
    if (FortuneWheelAnimatorEvents* events = m_events.Get(); events && m_listener)
        events->EventAnimationHideFinished.RemoveListener(m_listener);
    m_listener = 0;
    // m_done is emptied before the call, so the later of event and timer finds nothing to run, and
    // the callback already sees Waiting() as false.
    if (auto done = std::move(m_done)) {
        m_done = nullptr;
        done();
    }
}

int SchemeIndex(int index, int count) {
    if (count <= 0) return -1;
    // Adding count keeps negative indexes in range: -1 of 3 gives 2.
    return ((index % count) + count) % count;
}

std::string CoinText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    out << value;
    return out.str();
}

void PlayWinEffect(engine::Component& owner, engine::Sequence& sequence, ::Modules::Core::Adapters::ParticleEffect* explode,
                   engine::Handle<::Modules::Core::Adapters::ParticleEffect> shine, float delay) {
    if (explode) {
        explode->Stop();
        explode->Play();
    }
    // Drops a shine still pending from an earlier call.
    sequence.Kill();
    sequence = engine::Tweens(owner.Rt()).NewSequence();
    sequence.AppendInterval(delay).AppendCallback([shine] {
        if (auto* fx = shine.Get()) {
            fx->Stop();
            fx->Play();
        }
    });
    sequence.SetTarget(&owner);
}

}  // namespace Korvo::Modules::FortuneWheel
