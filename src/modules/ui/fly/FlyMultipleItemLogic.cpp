/*
 * Splits an amount into shares and builds one tween sequence per share, a burst followed by a
 * flight to the target, all joined in a group that stands for the fly-in. A share lands through
 * its sequence's callback, which returns the image and reports the step. The record of a fly-in
 * stays in m_flights until End takes it out; completion, a kill, the owner's death and both Stop
 * calls lead there, so onCompleted runs once whichever comes first.
 */
#include "modules/ui/fly/FlyMultipleItemLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace Modules::Core::Modules::Scripts::UI::Fly {

struct FlyMultipleItemLogic::Flight {
    const engine::Component* owner = nullptr;
    engine::LifetimeGuard ownerGuard;
    engine::TrackedObject::ListenerId deathListener = 0;
    engine::Sequence group;
    CompletedCallback onCompleted;
    bool ended = false;
};

namespace {

// One rented image; it goes back to its pool once, when its coin lands or its fly-in ends.
struct CoinImage {
    Korvo::Dizo::Core::Pool::TransformPool* pool = nullptr;
    engine::Handle<engine::SceneObject> image;
    bool returned = false;

    // The landing and kill callbacks share one coin and both call this; the flag lets only the
    // first reach the pool. An image already destroyed is skipped, as its handle yields null.
    void Return() {
        if (returned) return;
        returned = true;
        if (engine::SceneObject* object = image.Get()) pool->Return(&object->GetTransform());
    }
};

double RoundAwayFromZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

void FlyMultipleItemLogic::Describe(engine::TypeBuilder<FlyMultipleItemLogic>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Fly.FlyMultipleItemLogic").Base<FlyItemLogic>();
    t.Field("m_maxItemsCount", &FlyMultipleItemLogic::m_maxItemsCount);
    t.Field("m_explosionRadius", &FlyMultipleItemLogic::m_explosionRadius);
    t.Field("m_minFlyInterval", &FlyMultipleItemLogic::m_minFlyInterval);
    t.Field("m_maxFlyInterval", &FlyMultipleItemLogic::m_maxFlyInterval);
    t.Field("m_waitTime", &FlyMultipleItemLogic::m_waitTime);
}

FlyMultipleItemLogic::FlyMultipleItemLogic() {
    m_flyTime = 1.1f;
    m_animType = engine::Ease::OutSine;
}

// The death listeners capture this asset, so those on owners still alive are removed before it
// goes.
FlyMultipleItemLogic::~FlyMultipleItemLogic() {
    for (const auto& flight : m_flights)
        if (flight->deathListener && flight->ownerGuard.Alive() && flight->owner)
            const_cast<engine::Component*>(flight->owner)->RemoveDeathListener(flight->deathListener);
}

std::vector<double> FlyMultipleItemLogic::Shares(double itemsCount, int maxItemsCount) {
    const double whole = std::trunc(itemsCount);
    // std::clamp needs an upper bound not below the lower one, hence the max with 1. An amount of
    // 0.5 is cut to 0 and still gets one coin.
    const int count = static_cast<int>(std::clamp(whole, 1.0, static_cast<double>(std::max(1, maxItemsCount))));
    const double share = RoundAwayFromZero(itemsCount / count, 2);
    std::vector<double> shares(static_cast<std::size_t>(count), share);
    // For an amount of 20 and a limit of 3, each share is 6.67 and the last becomes 6.67 + (20 -
    // 20.01) = 6.66.
    shares.back() = share + (itemsCount - share * count);
    return shares;
}

void FlyMultipleItemLogic::StartFlyItem(const FlyItemData& data, StepCallback onStepCompleted,
                                        CompletedCallback onCompleted, engine::Component* owner) {
    engine::SceneObject* prototype = data.Pool ? data.Pool->Proto() : nullptr;
    engine::Runtime* runtime = owner ? &owner->Rt() : (prototype ? &prototype->Rt() : nullptr);
    if (!runtime || !data.Pool) {
        engine::log::Error("FlyMultipleItemLogic: StartFlyItem: no pool of item images to fly; nothing flies.");
        if (onCompleted) onCompleted();
        return;
    }
    if (owner && !owner->IsAlive()) return;

    engine::TweenManager& tweens = engine::Tweens(*runtime);
    auto flight = std::make_shared<Flight>();
    flight->owner = owner;
    flight->ownerGuard = engine::LifetimeGuard(owner);
    flight->onCompleted = std::move(onCompleted);
    flight->group = tweens.NewSequence();

    const std::vector<double> shares = Shares(data.ItemsCount, m_maxItemsCount);
    const engine::Vec3 landing(data.TargetPosition.x, data.TargetPosition.y, data.StartPosition.z);
    float delay = 0.0f;
    for (const double share : shares) {
        auto coin = std::make_shared<CoinImage>();
        coin->pool = data.Pool;
        engine::Transform* image = data.Pool->Rent();
        engine::Sequence sequence = tweens.NewSequence();
        const engine::Vec3 dir = runtime->Rng().OnUnitSphere();
        // The waits add up from coin to coin, which makes them land one after another: with the
        // defaults the third waits 0.15 to 0.24 s after its burst.
        delay += runtime->Rng().Range(m_minFlyInterval, m_maxFlyInterval);
        if (image) {
            coin->image = &image->Object();
            image->SetPosition(data.StartPosition);
            sequence.AppendInterval(0.03f);
            if (engine::RectTransform* rect = image->Object().GetComponent<engine::RectTransform>()) {
                engine::Handle<engine::RectTransform> handle(rect);
                // Read after SetPosition, so the burst spreads from the start point. A direction
                // with x = 0.5 and a radius of 200 moves the image 100 units sideways.
                const engine::Vec2 burst =
                    rect->AnchoredPosition() + engine::Vec2(dir.x * m_explosionRadius.x, dir.y * m_explosionRadius.y);
                sequence.Append(tweens
                                    .To([handle] { return handle ? handle->AnchoredPosition() : engine::Vec2(0.0f); },
                                        [handle](const engine::Vec2& v) {
                                            if (auto* r = handle.Get()) r->SetAnchoredPosition(v);
                                        },
                                        burst, m_waitTime)
                                    .SetEase(engine::Ease::OutCirc));
            } else {
                engine::log::Error("FlyMultipleItemLogic: the pooled image '" + image->Object().Name() +
                                   "' is not a UI rectangle; it flies without its burst.");
                sequence.AppendInterval(m_waitTime);
            }
            sequence.AppendInterval(delay);
            sequence.Append(tweens.MoveTo(*image, landing, m_flyTime).SetEase(m_animType));
        } else {
            // No image to show: the share still lands when its coin would have.
            sequence.AppendInterval(0.03f + m_waitTime + delay + m_flyTime);
        }
        sequence.AppendCallback([coin, share, onStepCompleted] {
            coin->Return();
            if (onStepCompleted) onStepCompleted(share);
        });
        sequence.OnKill([coin] { coin->Return(); });
        flight->group.Join(sequence);
    }

    // The callbacks hold the record weakly, so its lifetime stays with m_flights; one that arrives
    // after the record is gone finds nothing and does not touch this asset.
    std::weak_ptr<Flight> weak = flight;
    flight->group.SetTarget(this, owner);
    flight->group.OnComplete([this, weak] {
        if (auto f = weak.lock()) End(f, false);
    });
    flight->group.OnKill([this, weak] {
        if (auto f = weak.lock()) End(f, false);
    });
    if (owner) {
        // When the owner dies mid-flight the tweens end silently with it; the waiting sender is still told.
        flight->deathListener = const_cast<engine::Component*>(owner)->AddDeathListener([this, weak] {
            if (auto f = weak.lock()) {
                // The listener is already being called, so its id is cleared to keep End from
                // removing it.
                f->deathListener = 0;
                End(f, false);
            }
        });
    }
    m_flights.push_back(flight);
}

void FlyMultipleItemLogic::End(const std::shared_ptr<Flight>& flight, bool kill) {
    if (flight->ended) return;
    // Set before the kill below, whose OnKill callback can lead back here; the second pass then
    // returns at once.
    flight->ended = true;
    std::erase(m_flights, flight);
    if (flight->deathListener && flight->ownerGuard.Alive() && flight->owner) {
        const_cast<engine::Component*>(flight->owner)->RemoveDeathListener(flight->deathListener);
        flight->deathListener = 0;
    }
    if (kill) flight->group.Kill(false);
    // The waiter is told last, when the record is out of the list, so it may start another fly-in
    // or read ActiveCount from inside the callback.
    CompletedCallback done = std::move(flight->onCompleted);
    if (done) done();
}

void FlyMultipleItemLogic::Stop() {
    // End erases from m_flights, so the loop walks a copy, which also keeps the records alive. A
    // fly-in started by a completion callback is not in the copy and goes on.
    const auto flights = m_flights;
    for (const auto& flight : flights) End(flight, true);
}

void FlyMultipleItemLogic::Stop(const engine::Component* owner) {
    const auto flights = m_flights;
    // A null owner matches the fly-ins started without one.
    for (const auto& flight : flights)
        if (flight->owner == owner) End(flight, true);
}

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
