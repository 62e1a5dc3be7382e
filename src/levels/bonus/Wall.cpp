/*
 * Matches the player's pose handles against the walls' target poses, one wall after another.
 * WallsController prepares the walls and selects one, which subscribes that wall to the handle
 * signal; a select signal stores the dragged handle with its counterpart, and Tick tests that pair
 * until it fits and is pinned. The list m_notCorrectDummies drives the progress:
 * SetPersonActive(true) fills it, Fit shrinks it, and emptying it accepts the pose.
 * WallsController does not call SetPersonActive or Tick itself, and showing the person must come
 * first for ticks to have an effect.
 */
#include "levels/bonus/Wall.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/HandleField.h"
#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/player/Player.h"
#include "fighters/pose/CenterDummy.h"
#include "fighters/pose/DummyController.h"
#include "fighters/pose/DummyPositionStorage.h"
#include "fighters/pose/IKController.h"
#include "gameconfig/GameSignals.h"
#include "levels/bonus/BonusLevelConfig.h"

namespace Mono::BonusLevel {

void Wall::Describe(engine::TypeBuilder<Wall>& t) {
    t.Name("Mono.BonusLevel.Wall").Base<engine::Component>();
    t.Field("m_personMesh", &Wall::m_personMesh);
    t.Field("m_storage", &Wall::m_storage);
    t.Field("m_fade", &Wall::m_fade);
    t.InjectOptional(&Wall::m_bonusLevelConfig);
    t.InjectOptional(&Wall::m_signalBus);
    t.InjectOptional(&Wall::m_player);
}

bool Wall::FitsInWallPlane(const engine::Vec3& point, const engine::Vec3& target, float distance) {
    const float dy = point.y - target.y;
    const float dz = point.z - target.z;
    // The limit is inclusive: offsets of 3 in y and 4 in z give 5, which fits a distance of 5,
    // however far apart the x values are.
    return std::sqrt(dy * dy + dz * dz) <= distance;
}

void Wall::Init(int index, engine::ParticleSystem* correctParticle) {
    m_correctParticle = engine::Handle<engine::ParticleSystem>(correctParticle);
    m_dummyControllers.clear();
    Fighters::DummyPositionStorage* storage = m_storage.Get();
    Fighters::IKController* rig = storage ? storage->Rig() : nullptr;
    // The storage's rig is preferred; the mesh's controller is used when there is no storage or it
    // has no rig.
    if (!rig)
        if (Fighters::PersonMesh* mesh = m_personMesh.Get()) rig = mesh->Controller();
    if (rig) {
        rig->InitDummies(nullptr);
        for (Fighters::DummyController* d : rig->DummyControllers()) m_dummyControllers.emplace_back(d);
    }
    // Written ahead of the lookups below, so they run with this wall's index.
    if (storage) storage->Index = index;
    for (const auto& handle : m_dummyControllers) {
        Fighters::DummyController* d = handle.Get();
        if (!d) continue;
        if (storage)
            if (const auto* item = storage->GetDummyControllerPosition(*d)) d->GetTransform().SetLocalPosition(item->Position);
        d->SetDummyActive(false);
    }
    if (rig) rig->SetIKWeight(1.0f);
    Fighters::PersonMesh* mesh = m_personMesh.Get();
    // A mesh that is already inited, or missing, is not waited for; otherwise the listener
    // finishes the set-up later.
    if (!mesh || mesh->IsInited()) {
        OnModelReady();
        return;
    }
    mesh->EventInited.AddListener([this](Fighters::PersonMesh*) { OnModelReady(); }, this);
}

void Wall::OnModelReady() {
    if (Fighters::PersonMesh* mesh = m_personMesh.Get()) mesh->Object().SetActive(false);
    if (engine::SceneObject* fade = m_fade.Get()) {
        fade->SetActive(false);
        fade->SetActive(true);
    }
}

void Wall::DeInit() {
    SetWallSelected(false);
    // The tween's completion callback holds a plain this pointer, so the tween must not outlive
    // the wall's shutdown.
    m_moveTween.Kill();
    for (const auto& handle : m_dummyControllers)
        if (Fighters::DummyController* d = handle.Get()) d->DeInit();
}

void Wall::SetWallSelected(bool selected) {
    // Keeps Subscribe and Unsubscribe in pairs: a second true would overwrite m_signalToken and
    // leave the first subscription without a way to end it.
    if (selected == m_isSelected) return;
    m_isSelected = selected;
    if (!m_signalBus) return;
    if (selected)
        m_signalToken = m_signalBus->Subscribe<Fighters::DummySignalData>(
            this, [this](const Fighters::DummySignalData& data) { OnDummySelect(data.dummyController, data.isSelect); });
    else
        m_signalBus->Unsubscribe(m_signalToken);
}

void Wall::SetPersonActive(bool active) {
    if (Fighters::PersonMesh* mesh = m_personMesh.Get()) mesh->Object().SetActive(active);
    if (engine::SceneObject* fade = m_fade.Get()) fade->SetActive(active);
    if (!active) return;
    m_notCorrectDummies.clear();
    for (Fighters::DummyController* d : PlayerDummies()) m_notCorrectDummies.emplace_back(d);
}

std::vector<Fighters::DummyController*> Wall::PlayerDummies() const {
    const Mono::Person::Player::Player* player = m_player.Get();
    Fighters::IKController* rig = player ? player->IKController() : nullptr;
    return rig ? rig->DummyControllers() : std::vector<Fighters::DummyController*>{};
}

Fighters::DummyController* Wall::ProjectionOf(const Fighters::DummyController& dummy) const {
    // The names must match exactly. A handle without a namesake gives null, which
    // CheckSelectedDummy passes over.
    for (const auto& handle : m_dummyControllers)
        if (Fighters::DummyController* d = handle.Get())
            if (d->Object().Name() == dummy.Object().Name()) return d;
    return nullptr;
}

void Wall::OnDummySelect(Fighters::DummyController* dummy, bool isSelect) {
    if (isSelect && dummy) {
        m_selectedDummy = engine::Handle<Fighters::DummyController>(dummy);
        m_selectedProjectionDummy = engine::Handle<Fighters::DummyController>(ProjectionOf(*dummy));
    } else {
        m_selectedDummy.Reset();
        m_selectedProjectionDummy.Reset();
    }
}

void Wall::Tick(bool isIK) {
    if (isIK && !m_notCorrectDummies.empty()) CheckSelectedDummy(true);
}

void Wall::CheckSelectedDummy(bool isMove) {
    Fighters::DummyController* dummy = m_selectedDummy.Get();
    Fighters::DummyController* projection = m_selectedProjectionDummy.Get();
    // One snap runs at a time; until it ends, further ticks leave the pair alone.
    if (!dummy || !projection || m_moveTween.IsActive()) return;
    const bool center = dynamic_cast<Fighters::CenterDummy*>(dummy) != nullptr;
    // A center handle is measured where it stands, other handles at their OriginDummyPosition.
    const engine::Vec3 point = center ? dummy->GetTransform().Position() : dummy->OriginDummyPosition();
    const engine::Vec3 target = projection->GetTransform().Position();
    const float distance = m_bonusLevelConfig ? m_bonusLevelConfig->DistanceToCorrectPose() : 1.0f;
    if (!FitsInWallPlane(point, target, distance)) return;
    dummy->SetDummyActive(false);
    if (!isMove) {
        Fit(*dummy);
        return;
    }
    Rt().Get<engine::Haptics>().Impact(engine::HapticImpact::Light);
    engine::Transform& t = dummy->GetTransform();
    // The handle keeps its own x: from (2, 1.1, 0.3) with a target at (5, 1, 0) it moves to (2, 1,
    // 0).
    const engine::Vec3 end(t.Position().x, target.y, target.z);
    const float duration = m_bonusLevelConfig ? m_bonusLevelConfig->DummyMagnetDuration() : 0.1f;
    engine::Handle<Fighters::DummyController> fitted(dummy);
    m_moveTween = engine::Tweens(Rt()).MoveTo(t, end, duration).OnComplete([this, fitted] {
        Fighters::DummyController* d = fitted.Get();
        if (!d) return;
        if (engine::ParticleSystem* particle = m_correctParticle.Get()) {
            particle->GetTransform().SetPosition(d->GetTransform().Position());
            particle->Play();
        }
        // Fit comes first: it takes this handle off the list and kills the tween, which would
        // otherwise make CheckSelectedDummy return early for the remaining handles.
        Fit(*d);
        CheckCorrectDummies();
    });
}

void Wall::Fit(Fighters::DummyController& dummy) {
    m_moveTween.Kill();
    // Handles whose object is gone are dropped too, since they could never fit and would keep the
    // list from emptying.
    std::erase_if(m_notCorrectDummies, [&](const auto& h) { return h.Get() == &dummy || !h.Get(); });
    // The attach point is a child of the wall, so the pinned handle's anchor moves with it.
    engine::SceneObject* attach = World().Create("Attach_point(" + dummy.Object().Name() + ")", &GetTransform());
    attach->GetTransform().SetPosition(dummy.GetTransform().Position());
    dummy.AttachTo(&attach->GetTransform());
    if (m_selectedDummy.Get() == &dummy) {
        m_selectedDummy.Reset();
        m_selectedProjectionDummy.Reset();
    }
    if (!m_notCorrectDummies.empty()) return;
    for (Fighters::DummyController* d : PlayerDummies()) d->DisableAttach();
    if (OnPositionAcceptEvent) OnPositionAcceptEvent();
}

void Wall::CheckCorrectDummies() {
    // Fit erases from m_notCorrectDummies during the loop, so the loop walks a copy.
    const auto pending = m_notCorrectDummies;
    for (const auto& handle : pending) {
        Fighters::DummyController* d = handle.Get();
        if (!d) continue;
        OnDummySelect(d, true);
        CheckSelectedDummy(false);
    }
    OnDummySelect(nullptr, false);
}

// ---- WallsController ----

void WallsController::Describe(engine::TypeBuilder<WallsController>& t) {
    t.Name("Mono.BonusLevel.WallsController").Base<engine::Component>();
    t.Field("m_correctParticle", &WallsController::m_correctParticle);
    t.Field("m_walls", &WallsController::m_walls);
    t.Field("m_wallIndex", &WallsController::m_wallIndex);
}

void WallsController::Init() {
    for (std::size_t i = 0; i < m_walls.size(); ++i)
        if (Wall* wall = m_walls[i].Get()) wall->Init(static_cast<int>(i), m_correctParticle.Get());
    Select(m_wallIndex);
}

void WallsController::Select(int index) {
    m_currentWall.Reset();
    // The sign is tested before the cast, since a negative index would become a huge unsigned
    // value.
    if (index < 0 || static_cast<std::size_t>(index) >= m_walls.size()) return;
    m_currentWall = m_walls[static_cast<std::size_t>(index)];
    if (Wall* wall = m_currentWall.Get()) wall->SetWallSelected(true);
}

bool WallsController::TryIncreaseWall() {
    // The old wall stops listening before the next one is selected, so a handle signal does not
    // reach both.
    if (Wall* wall = m_currentWall.Get()) wall->SetWallSelected(false);
    ++m_wallIndex;
    // With three walls, the call at index 2 moves it to 3 and returns false, leaving no current
    // wall.
    if (static_cast<std::size_t>(m_wallIndex) >= m_walls.size()) {
        m_currentWall.Reset();
        return false;
    }
    Select(m_wallIndex);
    return true;
}

void WallsController::DeInit() {
    if (Wall* wall = m_currentWall.Get()) wall->SetWallSelected(false);
    m_currentWall.Reset();
    for (const auto& handle : m_walls)
        if (Wall* wall = handle.Get()) wall->DeInit();
}

}  // namespace Mono::BonusLevel
