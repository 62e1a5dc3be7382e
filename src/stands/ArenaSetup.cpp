/*
 * Brings a scene's fighters to their starting state and then leaves them alone, as there is no
 * per-frame work here. Start finds or makes the player, initialises it, then the enemies and the
 * dummy, and last hands the whole group to the name labels. Arming the player is driven by events:
 * its inited event leads to OnPlayerInited, which asks for the weapon set over the signal bus.
 * OnDestroy detaches from the player, which can live longer than this component.
 */
#include "stands/ArenaSetup.h"

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/player/Player.h"
#include "fighters/stats/StatsManager.h"
#include "gameconfig/GameSignals.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "stands/StandPlayer.h"

namespace Fighters::Testing {

void ArenaSetup::Describe(engine::TypeBuilder<ArenaSetup>& t) {
    t.Name("Fighters.Testing.ArenaSetup").Base<engine::Component>();
    t.Field("m_playerTemplate", &ArenaSetup::m_playerTemplate);
    t.Field("m_playerSkin", &ArenaSetup::m_playerSkin);
    t.Field("m_playerPoint", &ArenaSetup::m_playerPoint);
    t.Field("m_playerWeaponSetId", &ArenaSetup::m_playerWeaponSetId);
    t.Field("m_enemies", &ArenaSetup::m_enemies);
    t.Field("m_poseDelay", &ArenaSetup::m_poseDelay);
    t.Field("m_dummy", &ArenaSetup::m_dummy);
    t.Field("m_statsManager", &ArenaSetup::m_statsManager);
    // Optional because a run may have no player; Start then fills the handle itself.
    t.InjectOptional(&ArenaSetup::m_player);
    t.Inject(&ArenaSetup::m_signalBus);
    t.Inject(&ArenaSetup::m_container);
}

std::vector<Mono::Person::PersonBase*> ArenaSetup::Fighters() const {
    std::vector<Mono::Person::PersonBase*> out;
    // Handles that are empty or whose object is gone are left out, so the result holds no null and
    // may be shorter than the number of placed fighters.
    if (auto* player = m_player.Get()) out.push_back(player);
    for (const auto& enemy : m_enemies)
        if (auto* e = enemy.Get()) out.push_back(e);
    if (auto* dummy = m_dummy.Get()) out.push_back(dummy);
    return out;
}

void ArenaSetup::Start() {
    // An injected player is kept; the template is used only when the handle is empty.
    if (!m_player.Get())
        m_player = engine::Handle<Mono::Person::Player::Player>(MakeStandPlayer(m_playerTemplate, m_container, "Arena"));
    if (Mono::Person::Player::Player* player = m_player.Get()) {
        PlaceStandPlayer(*player, m_playerSkin.Get(), m_playerPoint.Get());
        // Added before Init, so that an event raised during Init is heard as well. The listener is
        // tagged with `this`, which is what OnDestroy removes it by.
        player->EventPlayerInited.AddListener([this](Mono::Person::Player::Player*) { OnPlayerInited(); }, this);
        player->Init(nullptr);
    }
    for (const auto& handle : m_enemies)
        if (Mono::Person::Enemy::Enemy* enemy = handle.Get()) {
            enemy->Init(nullptr);
            // The callback runs later, when the enemy may already be destroyed, so it holds a
            // handle and looks the enemy up again instead of keeping the raw pointer.
            engine::Handle<Mono::Person::Enemy::Enemy> posed(enemy);
            enemy->SetPose(m_poseDelay, [posed] {
                auto* e = posed.Get();
                if (!e) return;
                std::size_t items = 0;
                if (e->PersonMesh())
                    for (BaseHandItem* item : e->PersonMesh()->PersonHandItems())
                        if (item && !item->IsDestroyed()) ++items;
                engine::log::Info(engine::Format("Arena: '{0}' ({1}) stands in its pose with {2} hand item(s).",
                                                 e->Object().Name(), e->Nickname(), items));
            });
        }
    if (Mono::Person::Enemy::DummyEnemy* dummy = m_dummy.Get()) dummy->Init(nullptr);
    // Done last, so that Fighters() also returns a player made above.
    if (Mono::Stats::StatsManager* labels = m_statsManager.Get()) {
        const std::vector<Mono::Person::PersonBase*> fighters = Fighters();
        labels->Setup(std::vector<Mono::Person::IStats*>(fighters.begin(), fighters.end()), nullptr);
    }
}

void ArenaSetup::OnPlayerInited() {
    // The weapon choice of a level comes once the model is in; a model put on later is armed again, as a level
    // would offer the choice again.
    Mono::Person::Player::Player* player = m_player.Get();
    // An empty set id means the player gets no weapon from here; without a model there is nothing
    // to listen to or arm.
    if (m_playerWeaponSetId.empty() || !m_signalBus || !player || !player->PersonMesh()) return;
    engine::Handle<Mono::Person::Player::Player> armed(player);
    // The listener goes on before the set is asked for, so placing the items cannot finish
    // unheard.
    player->PersonMesh()->EventWeaponInitialized.AddListener(
        [armed](Fighters::PersonMesh* mesh) {
            if (armed.Get())
                engine::log::Info(engine::Format("Arena: the player holds {0} hand item(s).", mesh->PersonHandItems().size()));
        },
        this);
    ChooseStandWeaponSet(*m_signalBus, m_playerWeaponSetId, *this);
}

void ArenaSetup::OnDestroy() {
    // The player outlives the scene; it lets go of the scene's level the way a level's end does.
    if (Mono::Person::Player::Player* player = m_player.Get()) {
        // The listener captures `this`, so it has to be gone before this component is, or a later
        // event of the surviving player would call into a destroyed object.
        player->EventPlayerInited.RemoveListeners(this);
        player->DeInit();
    }
}

}  // namespace Fighters::Testing
