/*
 * Applies handle calls to tween cores, assembles sequences, and owns and advances the cores in one
 * list per update type. Handle methods look up their core through Live(), which yields null once
 * the tween is gone and so turns the call into a no-op. Runtime hooks or ManualUpdate call
 * RunList, which advances one list by index. Callbacks may kill, add or move tweens meanwhile, so
 * removed cores leave their slots in place until the outermost Busy scope ends and Compact tidies
 * up. Code that walks the lists must therefore expect null slots and dead cores.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

using detail::SequenceCore;
using detail::TweenCore;

// ---- Tween ----

TweenCore* Tween::Live() const {
    TweenCore* core = m_core.Get();
    // Expiry is noticed on use: the handle call that finds the lifetime gone kills the tween here,
    // without callbacks. Even a const query such as IsActive() can thus end a tween.
    if (core && core->Expired()) {
        core->KillSilently();
        return nullptr;
    }
    return core;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Live()) {
        c->m_ease = ease;
        // Drops a curve set earlier, so that the last SetEase call decides. The curve overload
        // leaves m_ease as it was.
        c->m_curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The curve is copied, so the caller may change or destroy its own afterwards.
    if (TweenCore* c = Live()) c->m_curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Live()) {
        // Just -1 means endless; 0 and other negatives fall back to one loop. So 3 stays 3, -1
        // stays -1, and 0 or -4 become 1.
        c->m_loops = (loops == 0 || loops < -1) ? 1 : loops;
        c->m_loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The argument order matters: std::max returns its first argument when the comparison is
    // false, so NaN becomes 0 just as a negative delay does.
    if (TweenCore* c = Live()) c->m_delay = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    if (TweenCore* c = Live()) {
        // A child is owned by its sequence and sits in no update list, so its type is merely
        // recorded. A top-level tween has to change lists, because RunList goes by the list and
        // not by m_update.
        if (c->m_parent) c->m_update = type;
        else c->m_manager->MoveToList(*c, type);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenCore* c = Live()) c->m_unscaled = unscaled;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Live()) {
        // The kind decides which id counts. An m_intId left from an earlier call cannot match,
        // since IntId tests the kind first.
        c->m_idKind = TweenCore::IdKind::String;
        c->m_stringId = std::move(id);
    }
    return *this;
}

Tween& Tween::SetId(int id) {
    if (TweenCore* c = Live()) {
        c->m_idKind = TweenCore::IdKind::Int;
        c->m_intId = id;
        c->m_stringId.clear();
    }
    return *this;
}

Tween& Tween::SetTarget(const void* key, const TrackedObject* lifetime) {
    if (TweenCore* c = Live()) {
        // Key and lifetime are replaced together: passing a key alone also discards a lifetime
        // given earlier. The m_boundTo guard of a transform tween is not touched.
        c->m_targetKey = key;
        c->m_lifetime = LifetimeGuard(lifetime);
    }
    return *this;
}

// The key is the address of the TrackedObject part. Keys are compared as plain addresses, so for a
// class with several bases KillTarget needs that same base pointer, not one to the derived object.
Tween& Tween::SetTarget(const TrackedObject* owner) { return SetTarget(static_cast<const void*>(owner), owner); }

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Live()) c->m_autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // There is one slot per event, so a second OnStart replaces the first; the other callback
    // setters work the same way.
    if (TweenCore* c = Live()) c->m_onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenCore* c = Live()) c->m_onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenCore* c = Live()) c->m_onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Live()) c->m_onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenCore* c = Live()) c->m_onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = Live()) c->KillNow(complete);
}

void Tween::Complete() {
    if (TweenCore* c = Live()) c->CompleteNow();
}

void Tween::Pause() {
    if (TweenCore* c = Live()) c->m_paused = true;
}

void Tween::Play() {
    if (TweenCore* c = Live()) c->m_paused = false;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenCore* c = Live();
    return c && !c->m_paused && !c->m_complete;
}

float Tween::Elapsed() const {
    const TweenCore* c = Live();
    if (!c || !c->m_started) return 0.0f;
    if (c->m_complete) return static_cast<float>(c->m_duration);
    // Subtracts the loops already finished: with a 2 s loop, m_played 5 and m_loop 2 give 5 - 2 *
    // 2 = 1 s.
    return static_cast<float>(c->m_played - c->m_loop * c->m_duration);
}

float Tween::Duration() const {
    const TweenCore* c = Live();
    return c ? static_cast<float>(c->CurrentDuration()) : 0.0f;
}

// ---- Sequence ----

SequenceCore* Sequence::LiveSequence() const {
    TweenCore* c = Live();
    // The downcast is valid only after IsSequence() has confirmed the core's real type.
    return (c && c->IsSequence()) ? static_cast<SequenceCore*>(c) : nullptr;
}

namespace {

// Takes `tween` out of the manager's updates for `sequence`; null (with a warning) when it cannot go there.
std::unique_ptr<TweenCore> TakeForSequence(SequenceCore& sequence, const Tween& tween, const char* what) {
    // Detach comes after the checks, so a refused tween keeps its slot in the manager and goes on
    // playing by itself.
    TweenCore* child = detail::TweenAccess::Core(tween);
    if (!child) return nullptr;
    if (!sequence.CanAdd(what)) return nullptr;
    if (child->m_parent) {
        log::Warning(std::string("Sequence: ") + what + " ignored; the tween is already in a sequence.");
        return nullptr;
    }
    if (child->m_started) {
        log::Warning(std::string("Sequence: ") + what + " ignored; the tween has already started.");
        return nullptr;
    }
    // Walks up from the receiving sequence to its outermost parent. If B is already inside A,
    // appending A to B visits B, then A, and is refused. Otherwise the two would own each other,
    // outside the manager's lists, and would be neither advanced nor freed.
    for (const TweenCore* s = &sequence; s; s = s->m_parent) {
        if (s == child) {
            log::Warning(std::string("Sequence: ") + what + " ignored; a sequence cannot contain itself.");
            return nullptr;
        }
    }
    // This only warns; the child is still added and its m_loops stays as it is.
    if (child->m_loops < 0)
        log::Warning("Sequence: an endless tween plays one loop inside a sequence.");
    return detail::TweenAccess::Detach(*sequence.m_manager, *child);
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // When the tween is refused nothing is added, and the handle is still returned so that a chain
    // of calls carries on.
    if (SequenceCore* s = LiveSequence())
        if (auto child = TakeForSequence(*s, tween, "Append"))
            s->Add(SequenceCore::Place::Append, 0.0, std::move(child), nullptr);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceCore* s = LiveSequence())
        if (auto child = TakeForSequence(*s, tween, "Join"))
            s->Add(SequenceCore::Place::Join, 0.0, std::move(child), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (SequenceCore* s = LiveSequence())
        if (auto child = TakeForSequence(*s, tween, "Insert"))
            s->Add(SequenceCore::Place::Insert, atSeconds, std::move(child), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = LiveSequence())
        if (s->CanAdd("AppendInterval")) s->Add(SequenceCore::Place::Interval, seconds, nullptr, nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceCore* s = LiveSequence())
        if (s->CanAdd("AppendCallback")) s->Add(SequenceCore::Place::AppendCallback, 0.0, nullptr, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (SequenceCore* s = LiveSequence())
        if (s->CanAdd("InsertCallback"))
            s->Add(SequenceCore::Place::InsertCallback, atSeconds, nullptr, std::move(fn));
    return *this;
}

// ---- TweenManager ----

TweenManager::Busy::Busy(TweenManager& m) : manager(m) { ++manager.m_busy; }

TweenManager::Busy::~Busy() {
    // Scopes nest: if a callback run by RunList calls KillAll, m_busy goes 1, 2, 1, and compaction
    // waits for RunList to finish. Compacting at the inner end would shift the slots RunList is
    // still indexing.
    if (--manager.m_busy == 0 && manager.m_pendingRemovals > 0) manager.Compact();
}

TweenManager::TweenManager(Runtime& runtime) : m_runtime(runtime) {
    // The hooks capture this, so their ids are kept for the destructor. UpdateType::Manual gets no
    // hook and runs through ManualUpdate.
    m_hooks.push_back(m_runtime.AddHook(FrameStage::FixedTweens, [this] {
        const Clock& clock = m_runtime.Time();
        RunList(UpdateType::Fixed, clock.DeltaTime(), clock.UnscaledDeltaTime());
    }));
    m_hooks.push_back(m_runtime.AddHook(FrameStage::Tweens, [this] {
        const Clock& clock = m_runtime.Time();
        RunList(UpdateType::Normal, clock.DeltaTime(), clock.UnscaledDeltaTime());
    }));
    m_hooks.push_back(m_runtime.AddHook(FrameStage::LateTweens, [this] {
        const Clock& clock = m_runtime.Time();
        RunList(UpdateType::Late, clock.DeltaTime(), clock.UnscaledDeltaTime());
    }));
}

TweenManager::~TweenManager() {
    // The hooks go first, since the runtime outlives this call and would otherwise run them on a
    // destroyed manager.
    for (Runtime::HookId id : m_hooks) m_runtime.RemoveHook(id);
    // Tear-down: tweens go without callbacks, which could reach objects already gone. All are dead before
    // any is freed, so a captured handle's owner cannot start one again while the lists are cleared.
    m_compacting = true;
    for (auto& list : m_lists)
        for (auto& t : list)
            if (t) t->KillSilently();
    // Freeing a core also destroys what its callbacks captured, and those destructors may call the
    // manager. With m_compacting still set, a Compact they trigger returns at once instead of
    // rearranging lists that are being cleared.
    for (auto& list : m_lists) list.clear();
    m_graveyard.clear();
}

Sequence TweenManager::NewSequence() {
    auto* core = static_cast<SequenceCore*>(Register(std::make_unique<SequenceCore>(*this)));
    return detail::TweenAccess::WrapSequence(core);
}

namespace {
template <class T>
Tween MakeValueTween(TweenManager& manager, std::function<T()> getter, std::function<void(const T&)> setter,
                     const T& end, float duration) {
    // An empty std::function would throw when the tween first called it, so it is refused up front
    // and the caller gets an empty handle.
    if (!getter || !setter) {
        log::Error("TweenManager: To needs both a getter and a setter; no tween was made.");
        return {};
    }
    auto core = std::make_unique<detail::ValueTween<T>>(manager, std::move(getter), std::move(setter), end, duration);
    return detail::TweenAccess::Wrap(detail::TweenAccess::Register(manager, std::move(core)));
}
}  // namespace

// One overload per type keeps the template inside this source file. A new value type needs an
// overload here, its declaration, and an entry in kIsTweenable.
Tween TweenManager::MakeValue(GetFn<float> g, SetFn<float> s, const float& e, float d) {
    return MakeValueTween<float>(*this, std::move(g), std::move(s), e, d);
}
Tween TweenManager::MakeValue(GetFn<double> g, SetFn<double> s, const double& e, float d) {
    return MakeValueTween<double>(*this, std::move(g), std::move(s), e, d);
}
Tween TweenManager::MakeValue(GetFn<int> g, SetFn<int> s, const int& e, float d) {
    return MakeValueTween<int>(*this, std::move(g), std::move(s), e, d);
}
Tween TweenManager::MakeValue(GetFn<Vec2> g, SetFn<Vec2> s, const Vec2& e, float d) {
    return MakeValueTween<Vec2>(*this, std::move(g), std::move(s), e, d);
}
Tween TweenManager::MakeValue(GetFn<Vec3> g, SetFn<Vec3> s, const Vec3& e, float d) {
    return MakeValueTween<Vec3>(*this, std::move(g), std::move(s), e, d);
}
Tween TweenManager::MakeValue(GetFn<Vec4> g, SetFn<Vec4> s, const Vec4& e, float d) {
    return MakeValueTween<Vec4>(*this, std::move(g), std::move(s), e, d);
}
Tween TweenManager::MakeValue(GetFn<Quat> g, SetFn<Quat> s, const Quat& e, float d) {
    return MakeValueTween<Quat>(*this, std::move(g), std::move(s), e, d);
}

TweenCore* TweenManager::Register(std::unique_ptr<TweenCore> core) {
    TweenCore* raw = core.get();
    // m_update must name the list that holds the core, because Detach searches that list alone.
    raw->m_update = UpdateType::Normal;
    m_lists[static_cast<int>(UpdateType::Normal)].push_back(std::move(core));
    return raw;
}

std::unique_ptr<TweenCore> TweenManager::Detach(TweenCore& core) {
    auto& list = m_lists[static_cast<int>(core.m_update)];
    // Searched from the back: a tween is usually put into a sequence right after it was made.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i].get() == &core) {
            // The slot is left null rather than erased, since RunList may be walking this list.
            // Erasing slot 2 while it is at index 2 would move slot 3 down, and the next step
            // would skip that tween.
            std::unique_ptr<TweenCore> owned = std::move(list[i]);
            ++m_pendingRemovals;  // the emptied slot
            return owned;
        }
    }
    // Reached when the core is not in its list, as for a tween already owned by a sequence.
    return nullptr;
}

void TweenManager::MoveToList(TweenCore& core, UpdateType type) {
    if (core.m_update == type) return;
    std::unique_ptr<TweenCore> owned = Detach(core);
    if (!owned) return;
    // Changed only after Detach, which uses the old value to find the list.
    core.m_update = type;
    m_lists[static_cast<int>(type)].push_back(std::move(owned));
}

void TweenManager::RunList(UpdateType type, double dt, double unscaledDt) {
    auto& list = m_lists[static_cast<int>(type)];
    if (list.empty()) return;
    // Keeps killed cores allocated during the loop: a tween killed from its own callback still has
    // its Advance call to return to.
    Busy busy(*this);
    // Tweens added while the list runs wait for its next run; slots are re-read since the list may grow.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* t = list[i].get();
        if (t) t->Advance(t->m_unscaled ? unscaledDt : dt);
    }
}

void TweenManager::ManualUpdate(float seconds) {
    const double dt = std::max(0.0, static_cast<double>(seconds));
    // Both deltas are the same, so SetUnscaled makes no difference to manual tweens.
    RunList(UpdateType::Manual, dt, dt);
}

void TweenManager::Compact() {
    // Stops re-entry, including calls made while the destructor is clearing the lists.
    if (m_compacting) return;
    m_compacting = true;
    // Reset before anything is freed, so removals caused by destructors further down are counted
    // afresh and left for the next Busy scope.
    m_pendingRemovals = 0;
    for (auto& list : m_lists) {
        std::size_t keep = 0;
        // Closes the gaps while keeping the order. With slots A, null, dead B, C, A stays at 0, B
        // goes to the graveyard, C moves to 1, and the list shrinks to 2.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            if (!list[i]->IsAlive()) {
                m_graveyard.push_back(std::move(list[i]));
                continue;
            }
            if (keep != i) list[keep] = std::move(list[i]);
            ++keep;
        }
        list.resize(keep);
    }
    // Freed after the lists are consistent again: a captured object's destructor may touch the manager.
    ++m_busy;
    // The raised m_busy keeps a Busy scope opened by a destructor from reaching zero and
    // compacting again.
    m_graveyard.clear();
    --m_busy;
    m_compacting = false;
}

std::vector<TweenCore*> TweenManager::Collect(const std::function<bool(const TweenCore&)>& match,
                                              bool children) const {
    // Takes a snapshot before callbacks can run, as those may change the lists. The raw pointers
    // hold only while the caller keeps a Busy scope open.
    std::vector<TweenCore*> found;
    for (const auto& list : m_lists) {
        for (const auto& t : list) {
            if (!t || !t->IsAlive()) continue;
            // A sequence is listed ahead of its children, so KillMatching deals with it first and
            // then checks whether they are still alive.
            if (match(*t)) found.push_back(t.get());
            if (children && t->IsSequence())
                static_cast<const SequenceCore&>(*t).ForEachChild([&](TweenCore& c) {
                    if (match(c)) found.push_back(&c);
                });
        }
    }
    return found;
}

int TweenManager::KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete) {
    Busy busy(*this);
    int killed = 0;
    for (TweenCore* t : Collect(match, true)) {
        // A callback of an earlier one may have killed it already (or its sequence).
        if (!t->IsAlive()) continue;
        // An expired tween goes without callbacks and is left out of the returned count.
        if (t->Expired()) {
            t->KillSilently();
            continue;
        }
        t->KillNow(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::CompleteMatching(const std::function<bool(const TweenCore&)>& match) {
    Busy busy(*this);
    int completed = 0;
    for (TweenCore* t : Collect(match, false)) {
        // A tween kept by SetAutoKill(false) stays alive after completing; without the m_complete
        // test it would be completed and counted again.
        if (!t->IsAlive() || t->m_complete) continue;
        if (t->Expired()) {
            t->KillSilently();
            continue;
        }
        t->CompleteNow();
        ++completed;
    }
    return completed;
}

namespace {
auto IntId(int id) {
    return [id](const TweenCore& t) { return t.m_idKind == TweenCore::IdKind::Int && t.m_intId == id; };
}
auto StringId(std::string_view id) {
    // Captures a view, not a copy of the text. It is read only while Collect runs, before
    // callbacks could change the string behind it.
    return [id](const TweenCore& t) { return t.m_idKind == TweenCore::IdKind::String && t.m_stringId == id; };
}
auto Target(const void* target) {
    // A null target matches nothing; otherwise KillTarget(nullptr) would hit tweens whose key is
    // null.
    return [target](const TweenCore& t) { return target && t.m_targetKey == target; };
}
}  // namespace

int TweenManager::Kill(int id, bool complete) { return KillMatching(IntId(id), complete); }
int TweenManager::Kill(std::string_view id, bool complete) { return KillMatching(StringId(id), complete); }
int TweenManager::KillTarget(const void* target, bool complete) { return KillMatching(Target(target), complete); }
int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int killed = 0;
    // Collects top-level tweens only, so a sequence with three children counts as one, whereas
    // Kill by id also counts matching children. Tweens created by callbacks during the loop are
    // not in the snapshot and survive.
    for (TweenCore* t : Collect([](const TweenCore&) { return true; }, false)) {
        if (!t->IsAlive()) continue;
        if (t->Expired()) {
            t->KillSilently();
            continue;
        }
        t->KillNow(complete);
        ++killed;
    }
    return killed;
}
int TweenManager::Complete(int id) { return CompleteMatching(IntId(id)); }
int TweenManager::Complete(std::string_view id) { return CompleteMatching(StringId(id)); }
int TweenManager::CompleteTarget(const void* target) { return CompleteMatching(Target(target)); }

// Expired tweens are left out but not killed here, so the count is right even before something
// removes them. Completed tweens with auto-kill off still count.
std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const auto& list : m_lists)
        for (const auto& t : list)
            if (t && t->IsAlive() && !t->Expired()) ++count;
    return count;
}

}  // namespace engine
