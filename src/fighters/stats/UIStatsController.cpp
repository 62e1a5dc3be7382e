/*
 * Moves a name label after its fighter and shows pop-up messages beside it. Setup stores the
 * fighter and UI camera and snaps the label into place; after that each FixedUpdate runs
 * FollowStep, which rescales the content, refreshes the target when the fighter has moved and
 * eases the label toward it. ShowMessage takes a pop-up from the pool and tracks it as shown until
 * its finish event brings it back through OnMessageShowFinished.
 */
#include "fighters/stats/UIStatsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Mono::Stats {

namespace {

/// Squared local distance below which the label counts as arrived.
constexpr float kArrivedSqrDistance = 1e-10f;
/// Viewport depths at or below this give the content no scale (the camera's own plane).
constexpr float kMinScaleDepth = 1e-4f;
/// Seconds between the label's idle routine steps.
constexpr float kRoutineStepSeconds = 0.2f;

/// Critically damped spring toward `target` (no speed limit); `velocity` carries over between calls.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float dt) {
    // The floor keeps the division for omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    // Leaves the velocity untouched when no time has passed, and keeps the division by dt below
    // away from zero.
    if (dt <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec2 change = current - target;
    const engine::Vec2 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    engine::Vec2 output = target + (change + temp) * decay;
    // Never overshoot: a step past the target lands on it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        // The dot product is positive only when the output lies beyond the target as seen from the
        // start. Output equals target from here on, so the velocity becomes zero and the next call
        // starts from rest.
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

engine::Routine IdleLoop() {
    for (;;) co_await engine::WaitSeconds{kRoutineStepSeconds};
}

}  // namespace

// The tick must stay the fixed one, because FollowStep advances its spring by FixedDeltaTime.
UIStatsController::UIStatsController() { SetTicks(engine::kTickFixedUpdate); }

void UIStatsController::Describe(engine::TypeBuilder<UIStatsController>& t) {
    t.Name("Mono.Stats.UIStatsController").Base<engine::Component>();
    t.Field("m_contentRectTransform", &UIStatsController::m_contentRectTransform);
    t.Field("m_nicknameText", &UIStatsController::m_nicknameText);
    t.Field("m_playerViewportPositionZ", &UIStatsController::m_playerViewportPositionZ);
    t.Field("m_flagImage", &UIStatsController::m_flagImage);
    t.Field("m_flagSprites", &UIStatsController::m_flagSprites);
    t.Field("m_uiStatsMessageTemplate", &UIStatsController::m_uiStatsMessageTemplate);
    t.Field("m_smoothTargetLocalPositionTime", &UIStatsController::m_smoothTargetLocalPositionTime);
}

void UIStatsController::Awake() { m_routine = StartRoutine(IdleLoop()); }

void UIStatsController::Setup(Person::IStats* stats, engine::Camera* uiCamera) {
    m_cachedStats = stats;
    m_cachedParentCamera = uiCamera;
    // A null fighter is stored too, which stops the following; the text and position stay as they
    // were.
    if (!stats) return;
    if (engine::Text* text = m_nicknameText.Get()) text->SetText(stats->Nickname());
    // Recording both positions now keeps FollowStep from computing the same target again. As the
    // label already stands on the target, that call only sets the content's scale and the
    // nickname's visibility.
    m_lastViewportPosition = stats->GetViewportPosition();
    m_lastStatsPosition = stats->GetGlobalPosition();
    m_targetLocalPosition = ComputeTargetLocalPosition(m_lastViewportPosition);
    GetTransform().SetLocalPosition(engine::Vec3(m_targetLocalPosition, 0.0f));
    FollowStep();
}

engine::Vec2 UIStatsController::ComputeTargetLocalPosition(const engine::Vec3& viewportPosition) const {
    const engine::Camera* camera = m_cachedParentCamera.Get();
    // Without a camera the target stays where it was, so the label does not jump.
    if (!camera) return m_targetLocalPosition;
    // The UI's world is the screen: its x and y are the UI camera's pixels, its z the canvas plane.
    engine::Vec3 world = camera->ViewportToScreenPoint(viewportPosition);
    world.z = 0.0f;
    const engine::Transform* parent = GetTransform().Parent();
    const engine::Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    return engine::Vec2(local.x, local.y);
}

void UIStatsController::FixedUpdate() { FollowStep(); }

void UIStatsController::FollowStep() {
    Person::IStats* stats = m_cachedStats.Get();
    if (!stats || !stats->GetIsActive()) return;
    const engine::Vec3 viewport = stats->GetViewportPosition();
    // Behind the camera the label stays put, with its last scale.
    if (viewport.z < 0.0f) return;

    // Scale is inversely proportional to depth: with the default 4.45, a fighter at depth 8.9 gets
    // 0.5 and one at 2.225 gets 2. Very small depths keep the previous scale instead of dividing
    // by almost zero.
    if (engine::RectTransform* content = m_contentRectTransform.Get(); content && viewport.z > kMinScaleDepth)
        content->GetTransform().SetLocalScale(engine::Vec3(m_playerViewportPositionZ / viewport.z));

    const engine::Vec3 anchor = stats->GetGlobalPosition();
    // An anchor at exactly the world origin hides the nickname; any other position shows it.
    if (engine::Text* text = m_nicknameText.Get()) text->SetEnabled(anchor != engine::Vec3(0.0f));

    if (viewport != m_lastViewportPosition || anchor != m_lastStatsPosition) {
        m_targetLocalPosition = ComputeTargetLocalPosition(viewport);
        m_lastViewportPosition = viewport;
        m_lastStatsPosition = anchor;
    }

    engine::Transform& t = GetTransform();
    const engine::Vec2 current(t.LocalPosition().x, t.LocalPosition().y);
    const engine::Vec2 offset = m_targetLocalPosition - current;
    // Compares squared lengths, so 1e-10 means a distance of 1e-5. A label at rest does not write
    // to its transform.
    if (glm::dot(offset, offset) < kArrivedSqrDistance) return;
    const engine::Vec2 next = SmoothDamp(current, m_targetLocalPosition, m_smoothTargetLocalPositionVelocity,
                                         m_smoothTargetLocalPositionTime, Rt().Time().FixedDeltaTime());
    t.SetLocalPosition(engine::Vec3(next, 0.0f));
}

void UIStatsController::ShowMessage(const std::string& message) {
    const engine::TemplateAsset* popupTemplate = m_uiStatsMessageTemplate.Get();
    if (!popupTemplate) {
        engine::log::Error("UIStatsController on '" + Object().Name() + "': no pop-up template; '" + message +
                           "' is not shown.");
        return;
    }
    // The pool keeps the template from the first call for this key; later calls reuse that one.
    UIStatsMessage* popup = m_uiStatsMessagePool.Pop(m_uiStatsMessagePool.defaultKey, popupTemplate);
    if (!popup) return;
    engine::Transform& popupTransform = popup->GetTransform();
    popupTransform.SetParent(GetTransform().Parent(), false);
    // Set after the parent, since changing the parent may move the pop-up. It is placed once and
    // does not follow the label afterwards.
    popupTransform.SetPosition(GetTransform().Position());
    // Added for each show and removed at its end, so a reused pop-up does not report twice.
    popup->EventAnimationShowFinished.AddListener([this](UIStatsMessage* m) { OnMessageShowFinished(m); }, this);
    m_shownMessages.emplace_back(popup);
    popup->Show(message);
    popup->Object().SetActive(true);
}

void UIStatsController::OnMessageShowFinished(UIStatsMessage* message) {
    if (!message) return;
    // The listener and the shown entry go before the push, so a pop-up in the pool carries nothing
    // over from its last show.
    message->EventAnimationShowFinished.RemoveListeners(this);
    std::erase_if(m_shownMessages, [message](const engine::Handle<UIStatsMessage>& h) { return h.Get() == message; });
    message->Object().SetActive(false);
    m_uiStatsMessagePool.Push(message);
}

void UIStatsController::OnDestroy() {
    // A pop-up is either in the shown list or in the pool, so both must be walked to reach them
    // all. Handles that read null are skipped.
    for (const auto& shown : m_shownMessages)
        if (UIStatsMessage* popup = shown.Get()) engine::Destroy(&popup->Object());
    m_shownMessages.clear();
    for (const auto& stack : m_uiStatsMessagePool.sceneObjects)
        for (const auto& handle : stack.second)
            if (UIStatsMessage* popup = handle.Get()) engine::Destroy(&popup->Object());
    m_uiStatsMessagePool.sceneObjects.clear();
}

}  // namespace Mono::Stats
