/*
 * Animates a single star in one of two ways. A reveal pops the star up, waits, flies it to an
 * anchored point and then returns it to its first parent, inactive and ready for reuse; a move to
 * a progress bar follows a curved path and ends with the star destroyed. Both keep their running
 * tween in m_sequence, so starting one kills the other, and both report through Arrive, which
 * fires the signal once per flight.
 */
#include "screens/shop/star/ItemStarView.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gameconfig/GameSignals.h"
#include "meta/shop/configs/ItemStarViewConfig.h"
#include "meta/shop/random/RandomSource.h"

namespace UI::Widgets::AnimationSelectRandomShopItem {

namespace {
// The defaults of ItemStarViewConfig, for a star made without one.
const Configs::ItemStarViewConfig kDefaults;
// Seconds the star stays after a reveal flight's arrival, and before a progress star and its trails go.
constexpr float kAfterArrival = 1.0f;
constexpr float kDestroyDelay = 0.75f;
}  // namespace

void ItemStarView::Describe(engine::TypeBuilder<ItemStarView>& t) {
    t.Name("UI.Widgets.AnimationSelectRandomShopItem.ItemStarView").Base<engine::Component>();
    t.Field("m_trailParticles", &ItemStarView::m_trailParticles);
    t.Inject(&ItemStarView::m_starViewConfig);
    t.Inject(&ItemStarView::m_signalBus);
    t.InjectOptional(&ItemStarView::m_random);
}

// The authored rates are recorded on the first call only, before anything is overwritten;
// recording later could pick up the zeros written when the trails are turned off. A missing trail
// still adds a 0, which keeps the two lists aligned by index.
void ItemStarView::SetParticleEnabled(bool isEnabled) {
    if (!m_emissionsRecorded) {
        m_emissionsRecorded = true;
        m_startEmissions.clear();
        for (const auto& trail : m_trailParticles)
            m_startEmissions.push_back(trail.Get() ? trail.Get()->Emission().rateOverDistance.max : 0.0f);
    }
    for (std::size_t i = 0; i < m_trailParticles.size(); ++i) {
        engine::ParticleSystem* trail = m_trailParticles[i].Get();
        if (!trail) continue;
        auto& emission = trail->Emission();
        emission.enabled = isEnabled;
        // Only the upper rate was kept, and it is written to both values, so a range of 2 to 5
        // comes back as a constant 5.
        const float rate = isEnabled && i < m_startEmissions.size() ? m_startEmissions[i] : 0.0f;
        emission.rateOverDistance = {rate, rate};
        if (isEnabled) trail->Play();
        else trail->Stop();
    }
}

void ItemStarView::TryDisableSequence() {
    if (m_sequence.IsActive()) m_sequence.Kill();
    m_sequence = {};
}

// Undoes a reveal and needs the m_startParent that StartStarAnimation stored. It clears m_flying
// without firing, so a star reset before arrival sends no signal.
void ItemStarView::ResetStar() {
    TryDisableSequence();
    m_flying = false;
    GetTransform().SetParent(m_startParent.Get() ? &m_startParent.Get()->GetTransform() : nullptr, true);
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
    Object().SetActive(false);
}

// m_flying is cleared before the signal goes out, so a handler that gets back here cannot fire it
// twice.
void ItemStarView::Arrive() {
    if (!m_flying) return;
    m_flying = false;
    if (m_signalBus) m_signalBus->Fire<Levels::Signals::ItemStarViewPayload>(this);
}

// First stage of a reveal: grow from zero to full size, wait, then hand over to StartFlight.
// Nothing here activates the object again after ResetStar has switched it off.
void ItemStarView::StartStarAnimation(engine::Vec2 toAnchorPoint, engine::Transform* parent) {
    const Configs::ItemStarViewConfig& config = m_starViewConfig ? *m_starViewConfig : kDefaults;
    TryDisableSequence();
    m_flying = true;
    engine::Transform* from = GetTransform().Parent();
    // Taken before StartFlight moves the star under another parent, as this is where ResetStar
    // puts it back.
    m_startParent = engine::Handle<engine::SceneObject>(from ? &from->Object() : nullptr);
    GetTransform().SetLocalScale(engine::Vec3(0.0f));
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence pop = tweens.NewSequence();
    pop.Append(tweens.ScaleTo(GetTransform(), 1.0f, config.ShowDuration()).SetEase(config.ShowEase()));
    pop.AppendInterval(config.Delay());
    // The target parent is held by handle because it may be destroyed during the pop and the wait;
    // the star then flies under its current parent.
    pop.AppendCallback([this, toAnchorPoint, parent = engine::Handle<engine::SceneObject>(parent ? &parent->Object() : nullptr)] {
        StartFlight(toAnchorPoint, parent.Get() ? &parent.Get()->GetTransform() : nullptr);
    });
    pop.SetTarget(this);
    m_sequence = pop;
}

void ItemStarView::StartFlight(engine::Vec2 toAnchorPoint, engine::Transform* parent) {
    const Configs::ItemStarViewConfig& config = m_starViewConfig ? *m_starViewConfig : kDefaults;
    // Must come before the tween, since the anchored position is relative to the parent and
    // toAnchorPoint is given in the new parent's units. The world position is kept, so the star
    // does not jump.
    if (parent) GetTransform().SetParent(parent, true);
    SetParticleEnabled(true);
    auto* rect = Object().GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::log::Error("ERROR: ItemStarView: StartStarAnimation: the star has no RectTransform!");
        // Without a rectangle there is no flight, yet the arrival is still reported. Arrive has to
        // precede ResetStar, which clears the flag that lets it fire.
        Arrive();
        ResetStar();
        return;
    }
    auto& tweens = engine::Tweens(Rt());
    const engine::Handle<engine::RectTransform> target(rect);
    engine::Sequence flight = tweens.NewSequence();
    // Getter and setter go through a handle, so the tween does nothing harmful if the rectangle is
    // gone before it ends.
    flight.Append(tweens
                      .To([target] { return target.Get() ? target.Get()->AnchoredPosition() : engine::Vec2(0.0f); },
                          [target](const engine::Vec2& p) {
                              if (auto* r = target.Get()) r->SetAnchoredPosition(p);
                          },
                          toAnchorPoint, config.FlyDuration())
                      .SetEase(config.FlyEase()));
    flight.AppendCallback([this] { Arrive(); });
    engine::Tween scale = tweens.ScaleTo(GetTransform(), config.ScaleFactor(), config.FlyDuration());
    if (config.ScaleCurve().Length() > 0) scale.SetEase(config.ScaleCurve());
    else scale.SetEase(engine::Ease::Linear);
    // Inserted at time 0, the scaling runs beside the move and lasts as long, so it does not
    // lengthen the sequence. With a flight of 0.8 seconds the arrival fires at 0.8 and the star is
    // reset at 1.8.
    flight.Insert(0.0f, scale);
    flight.AppendInterval(kAfterArrival);
    flight.OnComplete([this] {
        SetParticleEnabled(false);
        ResetStar();
    });
    flight.SetTarget(this);
    m_sequence = flight;
}

// Works in world positions and reads the bar's place once, so a bar that moves later is not
// followed. m_startParent is not stored, because this star is destroyed at the end instead of
// reset.
void ItemStarView::StartMoveToProgress(engine::RectTransform& progressBar, float moveDuration,
                                       engine::Vec2 sideDeviation) {
    SetParticleEnabled(true);
    TryDisableSequence();
    m_flying = true;
    auto& random = Korvo::Modules::Shop::Random::SourceOr(m_random, Rt());
    // Picks a point between the two bounds: for a deviation of (1, 3) and a draw of 0.25, d is 1 +
    // 2 * 0.25 = 1.5.
    const float d = sideDeviation.x + (sideDeviation.y - sideDeviation.x) * random.Value();
    // A draw from {-1, 0}, with 0 taken as +1.
    const float s = random.Range(-1, 1) < 0 ? -1.0f : 1.0f;
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 to = progressBar.GetTransform().Position();
    engine::Vec3 middle = 0.5f * (from + to);
    // Bends the path sideways at its midpoint. Going from x 0 to x 10 with d 1.5 and s -1, the
    // star passes through x 3.5.
    middle.x += d * s;
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence move = tweens.NewSequence();
    move.Append(tweens.PathTo(GetTransform(), {middle, to}, moveDuration, engine::PathType::CatmullRom, 1));
    move.OnComplete([this] { OnProgressArrived(); });
    move.SetTarget(this);
    m_sequence = move;
}

void ItemStarView::OnProgressArrived() {
    TryDisableSequence();
    Arrive();
    // The trails fade on their own under the star's parent; the star goes at once, both are destroyed later.
    engine::Transform* parent = GetTransform().Parent();
    // Handles, because the objects may be destroyed by something else before the delayed task
    // runs.
    std::vector<engine::Handle<engine::SceneObject>> leftovers;
    for (const auto& trail : m_trailParticles) {
        engine::ParticleSystem* system = trail.Get();
        if (!system) continue;
        // The trails leave the star first, otherwise deactivating it below would hide them as
        // well.
        system->GetTransform().SetParent(parent, true);
        leftovers.emplace_back(&system->Object());
    }
    leftovers.emplace_back(&Object());
    Object().SetActive(false);
    // The task captures only the handles and not this star, so it does not depend on the component
    // still existing.
    Rt().Tasks().Delay(kDestroyDelay, [leftovers] {
        for (const auto& object : leftovers)
            if (engine::SceneObject* o = object.Get()) engine::Destroy(o);
    });
}

}  // namespace UI::Widgets::AnimationSelectRandomShopItem
