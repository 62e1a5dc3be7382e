/*
 * Plays a duel from set-up to the first kill without outside input. Start initialises the
 * fighters, begins loading their weapon sets and sets a timer; the timer calls Push, which starts
 * the run, and Update then watches the distance between the first two fighters until they meet and
 * use their weapons. Kills come back over the signal bus to OnKilled, which records them and stops
 * the others. Two flags, pushed and fight state, keep these stages in order, and OnDestroy puts
 * back the shared time scale and level entry.
 */
#include "stands/DuelLevel.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "gameconfig/GameSignals.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Fighters::Testing {

void DuelPlayer::Describe(engine::TypeBuilder<DuelPlayer>& t) {
    t.Name("Fighters.Testing.DuelPlayer").Base<Mono::Person::PersonBase>();
}

void DuelLevel::Describe(engine::TypeBuilder<DuelLevel>& t) {
    t.Name("Fighters.Testing.DuelLevel").Base<engine::Component>().Interface<IFightLevel>();
    t.Field("m_fighters", &DuelLevel::m_fighters);
    t.Field("m_endPoints", &DuelLevel::m_endPoints);
    t.Field("m_weaponSets", &DuelLevel::m_weaponSets);
    t.Field("m_pushDelay", &DuelLevel::m_pushDelay);
    t.Field("m_timeScale", &DuelLevel::m_timeScale);
    t.Field("m_meetDistance", &DuelLevel::m_meetDistance);
    t.Inject(&DuelLevel::m_signalBus);
    // Optional, so both uses of the game data test the pointer first.
    t.InjectOptional(&DuelLevel::m_gameData);
    t.Inject(&DuelLevel::m_catalogue);
}

void DuelLevel::Start() {
    SetTicks(engine::kTickUpdate);
    // Makes this component the current level in the game data, so that code asking there for the
    // level finds the duel.
    if (m_gameData) m_gameData->SetAbstractCustomLevelInfoComponent(this);
    // Slows the whole game, not just the fighters: at 0.3, ten real seconds make three seconds of
    // game time.
    Rt().Time().SetTimeScale(m_timeScale);
    if (m_signalBus)
        m_onKilled = m_signalBus->Subscribe<Levels::Signals::PersonKilledPayload>(
            this, Levels::Signals::kPersonKilled, [this](Mono::Person::PersonBase* const& p) { OnKilled(p); });
    if (!m_catalogue) engine::log::Error("DuelLevel: it was not injected; the fighters get no weapon sets.");
    // The three lists are matched by index. A fighter beyond the end of m_endPoints is initialised
    // with a null end point, and one beyond m_weaponSets stays without a set.
    for (std::size_t i = 0; i < m_fighters.size(); ++i) {
        Mono::Person::PersonBase* fighter = m_fighters[i].Get();
        if (!fighter) continue;
        engine::SceneObject* end = i < m_endPoints.size() ? m_endPoints[i].Get() : nullptr;
        fighter->Init(end);
        // The model is asked for after Init and tested, as all the steps below work on it. A
        // fighter without one is skipped here but stays in the list, so Push still starts it.
        Fighters::PersonMesh* model = fighter->PersonMesh();
        if (!model) {
            engine::log::Error("DuelLevel: the fighter '" + fighter->Object().Name() + "' has no model.");
            continue;
        }
        model->Setup(fighter);
        fighter->OnMeshReady();
        // The placed items learn their owner once they are in.
        engine::Handle<Mono::Person::PersonBase> owner(fighter);
        // Added before the weapon set is loaded, so that items placed by a load that finishes at
        // once are also given their owner.
        model->EventWeaponInitialized.AddListener(
            [owner](Fighters::PersonMesh* placed) {
                if (Mono::Person::PersonBase* f = owner.Get()) placed->Setup(f);
            },
            this);
        if (i >= m_weaponSets.size() || !m_catalogue) continue;
        auto load = m_weaponSets[i].LoadAsync(*m_catalogue);
        // The list shares ownership of the load, which keeps it alive after this loop turn ends.
        m_loads.push_back(load);
        // Loading can outlast the model, so the callback holds a handle and does nothing once the
        // model is gone.
        engine::Handle<Fighters::PersonMesh> target(model);
        load->OnCompleted(
            [target](engine::AssetLoad<Configs::WeaponSet>& done) {
                Fighters::PersonMesh* m = target.Get();
                if (!m) return;
                if (Configs::WeaponSet* set = done.Result())
                    m->SetupWeapons(set);
                else
                    engine::log::Error("DuelLevel: a weapon set did not load.");
            },
            this);
    }
    engine::TimerOptions options;
    // Ties the timer to this component, since its callback captures `this`.
    options.owner = this;
    Rt().Tasks().Delay(m_pushDelay, [this] { Push(); }, options);
}

void DuelLevel::Push() {
    // Opens the distance check in Update, which returns at once until this is set.
    m_isPushed = true;
    if (m_signalBus) m_signalBus->Fire(Levels::Signals::kOnPush, 0);
    for (const auto& handle : m_fighters)
        if (Mono::Person::PersonBase* fighter = handle.Get()) {
            fighter->StartMoveAnimation();
            fighter->StartMove(nullptr, nullptr, 0.0f, {});
        }
}

void DuelLevel::Update() {
    // The meeting is handled once, as m_isFightState closes this path for good. Only the first two
    // fighters are measured, so a list with fewer never starts a fight.
    if (!m_isPushed || m_isFightState || m_fighters.size() < 2) return;
    Mono::Person::PersonBase* a = m_fighters[0].Get();
    Mono::Person::PersonBase* b = m_fighters[1].Get();
    if (!a || !b) return;
    const engine::Vec3 d = a->GetTransform().Position() - b->GetTransform().Position();
    // The distance is taken in all three axes. Fighters 1.2 apart along x and 0.9 along z are 1.5
    // apart, which is within the default 1.6, so the fight starts.
    if (engine::math::Magnitude(d) > m_meetDistance) return;
    // Set before the weapons are used, so that code asking IsFightState during those calls already
    // gets true.
    m_isFightState = true;
    engine::log::Info(engine::Format("Duel: the fighters meet at frame {0}", Rt().Time().FrameCount()));
    for (const auto& handle : m_fighters)
        if (Mono::Person::PersonBase* fighter = handle.Get()) {
            fighter->PrepareWeapons();
            fighter->UseWeapons();
        }
}

void DuelLevel::OnKilled(Mono::Person::PersonBase* person) {
    if (!person) return;
    // Only the first kill sets the frame: kills at frames 120 and 125 leave it at 120, while both
    // fighters go into m_killed.
    if (m_killFrame < 0) m_killFrame = Rt().Time().FrameCount();
    m_killed.emplace_back(person);
    engine::log::Info(
        engine::Format("Duel: '{0}' killed at frame {1}", person->Object().Name(), Rt().Time().FrameCount()));
    // Everyone but the killed fighter stops running; a fighter without a movement part is passed
    // over.
    for (const auto& handle : m_fighters)
        if (Mono::Person::PersonBase* fighter = handle.Get(); fighter && fighter != person)
            if (auto* movement = fighter->Movement()) movement->StopMoving();
}

void DuelLevel::OnDestroy() {
    // The time scale belongs to the runtime and would otherwise stay slowed after this scene.
    Rt().Time().SetTimeScale(1.0f);
    // The entry is cleared only while it still points here, so a level that has registered itself
    // in the meantime keeps its place.
    if (m_gameData && m_gameData->AbstractCustomLevelInfoComponent() == this)
        m_gameData->SetAbstractCustomLevelInfo(nullptr);
}

}  // namespace Fighters::Testing
