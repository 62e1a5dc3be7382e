/*
 * Turns a fighter's model into something that can be armed, animated, broken apart and put back
 * together. SetupWeapons starts one load per hand item, the last completion leads to
 * WeaponAssetLoaded, and that fills the item and anchor lists which the later state changes walk
 * through. ReleaseMesh and SwitchToRagDoll let parts go to physics; SwitchToCatapultState gathers
 * them again from the placements saved in Awake, so Awake has to run before any of them. ReInit
 * does the same and also allows another release. Load tickets stop an outdated load from acting,
 * and scene objects are held through handles that are checked for null at each use.
 */
#include "fighters/person/PersonMesh.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/ShapeMeshController.h"
#include "gameconfig/WeaponSet.h"
#include "fighters/person/ShieldController.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/person/WeaponController.h"
#include "fighters/person/PersonBase.h"
#include "fighters/pose/IKController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/utils/Layers.h"

namespace Fighters {

namespace {
constexpr const char* kVoxelLayer = "Voxel";
constexpr const char* kUiLayer = "UI";
/// Seconds of game time the loose pieces of a released body outlive the body, falling as debris.
constexpr float kReleasedPiecesLifetime = 4.0f;

/// Hides and destroys `piece` after `seconds` of game time; the wait ends with the piece if it goes first.
void DestroyLater(engine::Runtime& rt, engine::SceneObject* piece, float seconds) {
    // The callback captures a raw pointer, which is valid only because the piece owns the timer:
    // once the piece is gone, the callback no longer runs.
    engine::TimerOptions options;
    options.owner = piece;
    rt.Tasks().Delay(seconds, [piece] {
        piece->SetActive(false);
        engine::Destroy(piece);
    }, options);
}
}  // namespace

// The strings are the names the fields are registered under, so they must stay in step with stored
// data. The game data and the pending-load table are optional injections and may be null;
// SwitchToRagDoll checks the table before using it.
void PersonMesh::Describe(engine::TypeBuilder<PersonMesh>& t) {
    t.Name("Fighters.PersonMesh").Base<engine::Component>();
    t.Field("m_controller", &PersonMesh::m_controller);
    t.Field("m_collisionDetector", &PersonMesh::m_collisionDetector);
    t.Field("m_playModelAnimator", &PersonMesh::m_playModelAnimator);
    t.Field("m_weaponAnchors", &PersonMesh::m_weaponAnchors);
    t.Field("m_shieldAnchors", &PersonMesh::m_shieldAnchors);
    t.Field("m_handsItemViews", &PersonMesh::m_handsItemViews);
    t.Field("m_decorationRigidbodies", &PersonMesh::m_decorationRigidbodies);
    t.Field("m_decorationSkinnedMeshRenderers", &PersonMesh::m_decorationSkinnedMeshRenderers);
    t.Field("m_shapeMeshController", &PersonMesh::m_shapeMeshController);
    t.Field("m_poofEffect", &PersonMesh::m_poofEffect);
    t.Field("m_meshBonesSource", &PersonMesh::m_meshBonesSource);
    t.Field("m_finalModelAnimator", &PersonMesh::m_finalModelAnimator);
    t.Field("m_finalModelSkinHead", &PersonMesh::m_finalModelSkinHead);
    t.Field("m_defaultClothShopItemConfig", &PersonMesh::m_defaultClothShopItemConfig);
    t.InjectOptional(&PersonMesh::m_gameDataModel);
    t.Inject(&PersonMesh::m_container);
    t.Inject(&PersonMesh::m_catalogue);
    t.InjectOptional(&PersonMesh::m_pendingLoads);
}

// ---- creation and destruction ----

void PersonMesh::Awake() {
    if (engine::Animator* animator = m_playModelAnimator.Get()) animator->SetKeepAnimatorStateOnDisable(true);
    m_childrenCharacterJoints.clear();
    for (engine::CharacterJoint* joint : Object().GetComponentsInChildren<engine::CharacterJoint>(true))
        m_childrenCharacterJoints.emplace_back(joint);
    // The parent and local placement of each decoration body are recorded here, while it still
    // sits on the model. SwitchToCatapultState restores from this list, so it must be filled
    // before ReleaseMesh detaches anything.
    m_decorationRigidbodyTransformItems.clear();
    for (const auto& handle : m_decorationRigidbodies) {
        engine::Rigidbody* body = handle.Get();
        if (!body) continue;
        // Kinematic bodies follow the model instead of falling off it; ReleaseMesh lifts this.
        body->SetIsKinematic(true);
        engine::Transform& t = body->GetTransform();
        m_decorationRigidbodyTransformItems.push_back(
            {handle, t.Parent() ? &t.Parent()->Object() : nullptr, t.LocalPosition(), t.LocalRotation()});
    }
    // Until a weapon set is placed, the hands show only the views that stand for the empty hand.
    for (const auto& handle : m_handsItemViews)
        if (HandItemView* view = handle.Get()) view->Object().SetActive(view->StandsFor(DEFAULT_HAND_TYPE));
    // Listeners run before m_isInited is set, so a listener must not rely on that flag.
    EventInited.Invoke(this);
    m_isInited = true;
}

// Hooks go first, so no load can complete into a dying object. What happens to the loose pieces
// then depends on m_keepDebris, which ReleaseMesh took from its useParticle argument.
void PersonMesh::OnDestroy() {
    UnhookPendingLoads();
    DestroyHandItems();
    // A body broken by a kill or a result left its pieces at the scene root: they fly and fall a while as debris
    // instead of vanishing with the body in the frame they were made. A body let go for a new skin, or at the
    // level's end, takes its pieces with it.
    for (const auto& handle : m_decorationRigidbodies)
        if (engine::Rigidbody* body = handle.Get()) {
            // Only a body that has really left the hierarchy can outlive the model; one still
            // attached is destroyed along with it, even when debris is kept.
            if (m_keepDebris && !body->GetTransform().IsChildOf(GetTransform())) {
                DestroyLater(Rt(), &body->Object(), kReleasedPiecesLifetime);
                continue;
            }
            body->Object().SetActive(false);
            engine::Destroy(&body->Object());
        }
    m_isInited = false;
    if (m_keepDebris) {
        for (const auto& handle : m_generatedDecor)
            if (engine::SceneObject* piece = handle.Get()) DestroyLater(Rt(), piece, kReleasedPiecesLifetime);
        // Emptying the list hands the pieces over to their timers; otherwise DestroyGeneratedDecor
        // below would destroy them at once.
        m_generatedDecor.clear();
    }
    DestroyGeneratedDecor();
}

// ---- weapons ----

void PersonMesh::Setup(Mono::Person::PersonBase* personBase) {
    // Reaches only the items held at the time of the call. The stored person is also the one
    // WeaponAssetLoaded reports to, and that method does not call Setup on the items it places, so
    // the order of the two calls matters.
    for (BaseHandItem* item : PersonHandItems())
        if (item) item->Setup(personBase);
    m_weaponSetupListener = personBase;
    m_personBase = personBase;
}

// Keeps the order and length of m_personHandItems. An item destroyed meanwhile appears as null, so
// callers must check each entry.
std::vector<BaseHandItem*> PersonMesh::PersonHandItems() const {
    std::vector<BaseHandItem*> out;
    out.reserve(m_personHandItems.size());
    for (const auto& item : m_personHandItems) out.push_back(item.Get());
    return out;
}

// Null has two meanings: the item was not placed by WeaponAssetLoaded, or it was placed without an
// anchor. A shooter's bullet is of the first kind.
engine::SceneObject* PersonMesh::HandItemParent(const BaseHandItem* item) const {
    for (const auto& [placed, anchor] : m_personHandItemsParents)
        if (placed.Get() == item) return anchor.Get();
    return nullptr;
}

// Replaces the whole set. The order is: unhook the old completions, drop the old list, issue a new
// ticket, then start the new loads. The old items stay in the hands until WeaponAssetLoaded runs,
// so the fighter keeps them while the new ones load.
void PersonMesh::SetupWeapons(Configs::WeaponSet* weaponSet) {
    m_weaponSet = weaponSet;
    // What an earlier set's loads still bring in belongs to that set: its completions are unhooked.
    UnhookPendingLoads();
    m_loadWeaponAssetHandlers.clear();
    const engine::LoadTicket ticket = m_weaponSetLoads.Issue();
    // An empty set takes the normal path too: the old items are removed and EventWeaponInitialized
    // still fires, so waiting listeners are not left hanging.
    if (!weaponSet || weaponSet->HandItemAssetReferences().empty()) {
        WeaponAssetLoaded();
        return;
    }
    if (!m_catalogue) {
        engine::log::Error("PersonMesh on '" + Object().Name() + "' was not injected; its hand items are left out.");
        WeaponAssetLoaded();
        return;
    }
    engine::AssetCatalogue& catalogue = *m_catalogue;
    const auto& references = weaponSet->HandItemAssetReferences();
    m_loadWeaponAssetHandlers.resize(references.size());
    for (std::size_t i = 0; i < references.size(); ++i)
        m_loadWeaponAssetHandlers[i].handle = catalogue.LoadAsync<engine::TemplateAsset>(references[i].Key());
    // Hooked only once every handle is listed: a load that is done already completes inside OnCompleted.
    for (std::size_t i = 0; i < references.size(); ++i) {
        const auto handle = m_loadWeaponAssetHandlers[i].handle;
        const engine::AsyncOperation::CallbackId callback = handle->OnCompleted(
            [this, i, ticket](engine::AssetLoad<engine::TemplateAsset>&) { OnWeaponAssetLoaded(i, ticket); },
            this);
        // When the last load completes inside OnCompleted, a listener of EventWeaponInitialized
        // may call SetupWeapons again. The handler list then belongs to the newer set and may be
        // shorter, so this loop must not index it any more.
        if (!ticket.IsValid()) return;  // placing this set started another one
        // A load that completed inside OnCompleted has nothing left to unhook. Its callback stays
        // 0, which UnhookPendingLoads reads as no open hook.
        if (!m_loadWeaponAssetHandlers[i].done) m_loadWeaponAssetHandlers[i].callback = callback;
    }
}

// Places the items once, after the last load. With three loads finishing in the order 2, 0, 1, the
// first two calls find another entry not done and return, and the third goes on to
// WeaponAssetLoaded. Done does not mean loaded: a missing result is dealt with there, item by
// item.
void PersonMesh::OnWeaponAssetLoaded(std::size_t index, const engine::LoadTicket& ticket) {
    if (!ticket.IsValid() || index >= m_loadWeaponAssetHandlers.size()) return;
    PendingLoad& load = m_loadWeaponAssetHandlers[index];
    if (load.done) return;
    load.done = true;
    load.callback = 0;
    for (const PendingLoad& other : m_loadWeaponAssetHandlers)
        if (!other.done) return;
    WeaponAssetLoaded();
}

// Touches only loads that are still running with a hook set, and zeroes the id so that a second
// call does nothing.
void PersonMesh::UnhookPendingLoads() {
    for (PendingLoad& load : m_loadWeaponAssetHandlers)
        if (load.handle && !load.done && load.callback) {
            load.handle->RemoveOnCompleted(load.callback);
            load.callback = 0;
        }
}

void PersonMesh::DestroyHandItems() {
    for (const auto& handle : m_personHandItems)
        if (BaseHandItem* item = handle.Get()) {
            // Unsubscribing comes first, so that this clean-up is not taken for an item breaking
            // in play and does not change the hand views through OnHandItemDestroyed.
            item->EventDestroyed.RemoveListeners(this);
            item->Object().SetActive(false);
            engine::Destroy(&item->Object());
        }
    m_personHandItems.clear();
}

// Rebuilds the hands from nothing: old items, all views and the anchor list are cleared before the
// new set is placed. An item that fails at any step is logged and skipped, and the rest are still
// placed.
void PersonMesh::WeaponAssetLoaded() {
    DestroyHandItems();
    for (const auto& handle : m_handsItemViews)
        if (HandItemView* view = handle.Get()) view->Object().SetActive(false);
    m_personHandItemsParents.clear();

    const std::size_t references = m_weaponSet ? m_weaponSet->HandItemAssetReferences().size() : 0;
    // The weapon anchors cap the number of items, shields included: with 2 weapon anchors and 3
    // references, n is 2 and the third reference is not placed.
    const std::size_t n = std::min(m_weaponAnchors.size(), references);
    const std::string who = "PersonMesh on '" + Object().Name() + "'";
    for (std::size_t i = 0; i < n; ++i) {
        const std::string key = m_weaponSet->HandItemAssetReferences()[i].Key();
        const engine::TemplateAsset* asset =
            i < m_loadWeaponAssetHandlers.size() && m_loadWeaponAssetHandlers[i].handle
                ? m_loadWeaponAssetHandlers[i].handle->Result()
                : nullptr;
        if (!asset) {
            engine::log::Error(who + ": the hand item '" + key + "' did not load; it is left out.");
            continue;
        }
        // Created without a parent, because the right anchor depends on the item's type, which is
        // known only from the instance.
        engine::SceneObject* instance = engine::Instantiate(*asset, nullptr, m_container);
        BaseHandItem* item = instance ? instance->GetComponent<BaseHandItem>() : nullptr;
        if (!item) {
            engine::log::Error(who + ": the hand item '" + key + "' carries no BaseHandItem; it is left out.");
            if (instance) engine::Destroy(instance);
            continue;
        }
        const EHandAnchorType type = item->HandAnchorType();
        HandItemAnchor* anchor = nullptr;
        const bool isWeapon = dynamic_cast<WeaponController*>(item) != nullptr;
        const bool isShield = dynamic_cast<ShieldController*>(item) != nullptr;
        if (isWeapon || isShield) {
            // The index counts only anchors of the item's own kind. The second reference (i = 1)
            // therefore needs a second anchor of its kind, even when the first item is of another
            // kind.
            anchor = AnchorOf(isWeapon ? m_weaponAnchors : m_shieldAnchors, type, i);
            if (!anchor) {
                engine::log::Error(engine::Format("{0}: no {1} anchor number {2} of the kind of '{3}'; it is left out.",
                                                  who, isWeapon ? "weapon" : "shield", i + 1, key));
                engine::Destroy(instance);
                continue;
            }
        }
        if (!m_handsItemViews.empty())
            if (HandItemView* view = ViewOf(type, i)) view->Object().SetActive(true);
        engine::Transform& t = instance->GetTransform();
        // An item that is neither weapon nor shield has no anchor and goes to the scene root. It
        // is still listed, with a null parent, so SwitchToCatapultState leaves it where it is.
        t.SetParent(anchor ? &anchor->GetTransform() : nullptr, false);
        t.SetLocalPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(engine::Vec3(1.0f));

        m_personHandItems.emplace_back(item);
        item->EventDestroyed.AddListener([this](BaseHandItem* broken) { OnHandItemDestroyed(broken); }, this);
        m_personHandItemsParents.emplace_back(item, anchor ? &anchor->Object() : nullptr);
        // The bullet is listed as an item of its own, so Setup, SwitchToPhysicsState and
        // DestroyHandItems reach it as well. It gets no anchor entry and no destruction listener
        // here.
        if (auto* shooter = dynamic_cast<ShootWeaponController*>(item))
            if (DynamicWeaponController* bullet = shooter->ShootBullet()) m_personHandItems.emplace_back(bullet);
        if (Mono::Person::PersonBase* listener = m_weaponSetupListener.Get()) {
            // The choice depends on the number of slots, not on how many items succeeded. With n =
            // 2 OnTwoWeapons is called once per placed item, and a lone shield is reported as a
            // null weapon.
            if (n == 1)
                listener->OnSingleWeapon(dynamic_cast<WeaponController*>(item));
            else
                listener->OnTwoWeapons();
        }
    }

    // With a single item the other hand is empty. Index 1 picks the second empty-hand view, since
    // the item's own view was switched on in the loop.
    if (references == 1) {
        if (HandItemView* emptyHand = ViewOf(DEFAULT_HAND_TYPE, 1))
            emptyHand->Object().SetActive(true);
        else if (!m_handsItemViews.empty())
            engine::log::Error(who + ": fewer than two hand views of the empty hand; the second hand shows none.");
    }
    // Fires even when some or all items were left out, so listeners must not assume that the hands
    // are full.
    EventWeaponInitialized.Invoke(this);
}

// Swaps the broken item's view for an empty hand of the same index. An item that is no longer
// listed is ignored, and the empty hand appears only if a view of the item's kind was found.
void PersonMesh::OnHandItemDestroyed(BaseHandItem* item) {
    std::size_t k = 0;
    for (; k < m_personHandItems.size(); ++k)
        if (m_personHandItems[k].Get() == item) break;
    if (k == m_personHandItems.size()) return;
    if (HandItemView* view = ViewOf(item->HandAnchorType(), k)) {
        view->Object().SetActive(false);
        if (HandItemView* empty = ViewOf(DEFAULT_HAND_TYPE, k)) empty->Object().SetActive(true);
    }
}

// The index is zero-based and counts matching views only. For views of kinds A, B, A, asking for A
// with index 1 gives the third entry, and index 2 gives null. Dead handles are not counted.
HandItemView* PersonMesh::ViewOf(EHandAnchorType type, std::size_t index) const {
    std::size_t seen = 0;
    for (const auto& handle : m_handsItemViews) {
        HandItemView* view = handle.Get();
        if (!view || !view->StandsFor(type)) continue;
        if (seen++ == index) return view;
    }
    return nullptr;
}

// Counts as ViewOf does, but the anchor's type must be equal to the requested one.
HandItemAnchor* PersonMesh::AnchorOf(const std::vector<engine::Handle<HandItemAnchor>>& anchors,
                                     EHandAnchorType type, std::size_t index) {
    std::size_t seen = 0;
    for (const auto& handle : anchors) {
        HandItemAnchor* anchor = handle.Get();
        if (!anchor || anchor->HandAnchorType() != type) continue;
        if (seen++ == index) return anchor;
    }
    return nullptr;
}

// ---- release ----

std::vector<engine::SceneObject*> PersonMesh::GeneratedDecor() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& piece : m_generatedDecor)
        if (engine::SceneObject* o = piece.Get()) out.push_back(o);
    return out;
}

// Works once: further calls return at the top until ReInit clears m_isReleased. The unnamed
// parameters have no effect.
void PersonMesh::ReleaseMesh(bool useParticle, bool, const engine::Collision*, bool) {
    if (m_isReleased) return;
    for (const auto& handle : m_decorationRigidbodies)
        if (engine::Rigidbody* body = handle.Get()) {
            // Keeping the world placement makes each piece start its fall from where it was on the
            // body.
            body->GetTransform().SetParent(nullptr, true);
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
    DestroyGeneratedDecor();
    for (const auto& handle : m_decorationSkinnedMeshRenderers)
        if (engine::SkinnedMeshRenderer* renderer = handle.Get()) GenereteMeshDecor(*renderer);
    m_isReleased = true;
    m_keepDebris = useParticle;
    engine::log::Debug(engine::Format("PersonMesh on '{0}': released into {1} loose piece(s).", Object().Name(),
                                      m_generatedDecor.size() + m_decorationRigidbodies.size()));
    // The state is compared with alive itself, not through IsAlive(), which is also true for a
    // winner. A winner's body therefore breaks up without the burst.
    const Mono::Person::PersonBase* owner = m_personBase.Get();
    if (useParticle && owner && owner->PersonState() == Mono::Person::PersonBase::EPersonState::alive)
        if (ShapeMeshController* shape = m_shapeMeshController.Get()) shape->PlayEffect();
}

// Freezes the skinned mesh in its current pose as a separate rigid object at the scene root,
// because a skinned mesh by itself cannot fall as one solid piece.
void PersonMesh::GenereteMeshDecor(engine::SkinnedMeshRenderer& renderer) {
    auto baked = std::make_shared<engine::Mesh>();
    renderer.BakeMesh(*baked, true);
    engine::SceneObject* piece = World().Create(renderer.Object().Name() + "_generated_mesh");
    const int layer = World().LayerFromName(kVoxelLayer);
    // If the project has no such layer, the piece keeps the layer it was created with.
    if (layer >= 0) piece->SetLayer(layer);
    const engine::Transform& from = renderer.GetTransform();
    piece->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    baked->RecalculateBounds();  // culling needs the piece's own bounds
    piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(baked);
    piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(renderer.SharedMaterials());
    auto* collider = piece->AddComponent<engine::MeshCollider>();
    collider->SetVertices(baked->vertices);
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // The original would otherwise be drawn together with its copy. SwitchToCatapultState enables
    // it again.
    renderer.SetEnabled(false);
    m_generatedDecor.emplace_back(piece);
}

void PersonMesh::DestroyGeneratedDecor() {
    for (const auto& handle : m_generatedDecor)
        if (engine::SceneObject* piece = handle.Get()) {
            piece->SetActive(false);
            engine::Destroy(piece);
        }
    m_generatedDecor.clear();
}

// ---- animations and previews ----

void PersonMesh::SetTrigger(const char* trigger, bool resetPoseFirst) {
    engine::Animator* animator = m_playModelAnimator.Get();
    if (!animator) return;
    // A trigger stays set until a transition uses it, so a leftover "pose" could pull the animator
    // out of the animation requested here.
    if (resetPoseFirst) animator->ResetTrigger("pose");
    animator->SetTrigger(trigger);
}

void PersonMesh::PlayPoseAnimation() { SetTrigger("pose", false); }
void PersonMesh::PlayIdleAnimation() { SetTrigger("idle_actions", true); }
void PersonMesh::PlayDanceAnimation() { SetTrigger("dance", true); }

// Shields hang under their anchors, so moving the anchors moves them too. SwitchToCatapultState
// does not undo the layer or the anchor placement.
void PersonMesh::SwitchToUIState() {
    Modules::Core::Modules::Scripts::Utils::Layers::SetLayerOnAll(&Object(), World().LayerFromName(kUiLayer));
    for (const auto& handle : m_shieldAnchors)
        if (HandItemAnchor* anchor = handle.Get()) {
            anchor->GetTransform().SetLocalPosition(anchor->UILocalPosition());
            anchor->GetTransform().SetLocalEulerAngles(anchor->UILocalEulerAngles());
        }
}

// ---- the rag-doll set ----

void PersonMesh::SwitchToRagDoll(const engine::AssetRef<engine::TemplateAsset>& flyFXAssetReference) {
    // The rig and the animator are switched off before physics takes over; left on, they would
    // keep driving the same bones.
    IKController* rig = m_controller.Get();
    if (rig) rig->SetEnabled(false);
    if (engine::Animator* animator = m_playModelAnimator.Get()) animator->SetEnabled(false);
    for (BaseHandItem* item : PersonHandItems())
        if (item) item->SwitchToPhysicsState();
    for (const auto& handle : m_childrenCharacterJoints)
        if (engine::CharacterJoint* joint = handle.Get())
            if (auto* body = joint->Object().GetComponent<engine::Rigidbody>()) {
                // Clears leftover motion so the joints start from rest. Only the root body is let
                // loose below; the jointed bodies just lose their velocities here.
                body->SetVelocity(engine::Vec3(0.0f));
                body->SetAngularVelocity(engine::Vec3(0.0f));
            }
    if (engine::Rigidbody* root = rig ? rig->RootRigidbody() : nullptr) {
        root->SetIsKinematic(false);
        root->SetUseGravity(true);
        root->SetAngularVelocity(engine::Vec3(0.0f, 0.0f, -200.0f));
    }

    // Only the newest request may make the effect: a load still in flight from an earlier switch is stale.
    const engine::LoadTicket ticket = m_flyFxLoads.Issue();
    if (!flyFXAssetReference.IsValid()) return;  // a flight without an effect
    const std::string who = "PersonMesh on '" + Object().Name() + "'";
    const std::string key = flyFXAssetReference.Key();
    if (!m_catalogue || !m_pendingLoads) {
        engine::log::Error(who + ": no pending-load table is bound; the fly effect '" + key + "' is left out.");
        return;
    }
    if (!m_catalogue->IsValidKey(key)) {
        engine::log::Error(who + ": the fly effect '" + key + "' is not in the content; the flight shows none.");
        return;
    }
    // The load can outlast this object, so the callback holds a handle instead of this, and
    // carries its own copies of the strings for the messages.
    const engine::Handle<PersonMesh> self(this);
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        *m_catalogue, *m_pendingLoads, flyFXAssetReference,
        [self, ticket, who, key](engine::TemplateAsset* loaded) {
            PersonMesh* mesh = self.Get();
            // Destroyed, back in the catapult state or switched again meanwhile: the effect is not wanted now.
            if (!mesh || !ticket.IsValid()) return;
            if (!loaded) {
                engine::log::Error(who + ": the fly effect '" + key + "' did not load; the flight shows none.");
                return;
            }
            mesh->CreateFlyFX(*loaded);
        });
}

// The copy is checked before the running effect is removed, so an unusable template leaves the
// current effect playing.
void PersonMesh::CreateFlyFX(const engine::TemplateAsset& flyFXTemplate) {
    IKController* rig = m_controller.Get();
    engine::Rigidbody* root = rig ? rig->RootRigidbody() : nullptr;
    const std::string who = "PersonMesh on '" + Object().Name() + "'";
    if (!root) {
        engine::log::Error(who + ": the rig has no root rigid body to carry the fly effect; it is left out.");
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(flyFXTemplate, &root->GetTransform());
    engine::ParticleSystem* effect = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!effect) {
        engine::log::Error(who + ": the fly effect '" + flyFXTemplate.Name() +
                           "' has no particle system at its root; it is left out.");
        if (copy) engine::Destroy(copy);
        return;
    }
    DestroyFlyFx();  // one effect at a time: a second flight replaces the first one's
    copy->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    effect->Play();
    m_flyFx = effect;
}

void PersonMesh::DestroyFlyFx() {
    engine::ParticleSystem* effect = m_flyFx.Get();
    // Cleared before the destruction, so the member never refers to an effect that is being
    // removed.
    m_flyFx = nullptr;
    if (!effect) return;
    effect->Stop();
    effect->Object().SetActive(false);
    engine::Destroy(&effect->Object());
}

// Undoes both SwitchToRagDoll and the detaching in ReleaseMesh. It leaves m_isReleased as it is,
// so a body that was released cannot be released again until ReInit.
void PersonMesh::SwitchToCatapultState() {
    IKController* rig = m_controller.Get();
    if (rig) rig->SetEnabled(true);
    if (engine::Animator* animator = m_playModelAnimator.Get()) animator->SetEnabled(true);
    if (engine::Rigidbody* root = rig ? rig->RootRigidbody() : nullptr) {
        // Stilled while it is still loose: a kinematic body ignores velocities, and the spin would come back
        // when it is let loose again.
        root->SetAngularVelocity(engine::Vec3(0.0f));
        root->SetIsKinematic(true);
        root->SetUseGravity(false);
    }
    m_flyFxLoads.Invalidate();  // a fly effect still loading makes nothing
    DestroyFlyFx();
    DestroyGeneratedDecor();
    // The saved values are local, so the parent has to be set first. If the saved parent is gone,
    // the body ends up at the scene root and the same numbers act as world values.
    for (const DecorationRigidbodyTransformItem& saved : m_decorationRigidbodyTransformItems) {
        engine::Rigidbody* body = saved.Rigidbody.Get();
        if (!body) continue;
        engine::SceneObject* parent = saved.Parent.Get();
        body->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false);
        body->GetTransform().SetLocalPositionAndRotation(saved.LocalPosition, saved.LocalRotation);
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    for (const auto& handle : m_decorationSkinnedMeshRenderers)
        if (engine::SkinnedMeshRenderer* renderer = handle.Get()) renderer->SetEnabled(true);
    if (Mono::Person::PersonBase* owner = m_personBase.Get()) owner->SwitchWeaponsToTriggerState();
    for (const auto& [item, anchor] : m_personHandItemsParents) {
        BaseHandItem* placed = item.Get();
        engine::SceneObject* to = anchor.Get();
        // Items without an anchor, or whose anchor was destroyed, keep their present place.
        if (!placed || !to) continue;
        placed->GetTransform().SetParent(&to->GetTransform(), false);
        placed->GetTransform().SetLocalPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Makes a used body ready for another round with the hand items it already has. The decoration
// placements from Awake are not recorded again, so they remain the reference for each later
// restore.
void PersonMesh::ReInit() {
    SwitchToCatapultState();
    if (engine::Animator* animator = m_playModelAnimator.Get()) animator->SetKeepAnimatorStateOnDisable(true);
    m_childrenCharacterJoints.clear();
    for (engine::CharacterJoint* joint : Object().GetComponentsInChildren<engine::CharacterJoint>(true))
        m_childrenCharacterJoints.emplace_back(joint);
    m_isReleased = false;
    // Without this reset, destroying the body later would still treat its detached pieces as
    // debris from the previous release.
    m_keepDebris = false;
}

// True pins the root body so that forces no longer move it, false lets it go. Gravity and
// velocities are not changed, and without a rig or root the call does nothing.
void PersonMesh::FrizzRoot(bool active) {
    if (IKController* rig = m_controller.Get())
        if (engine::Rigidbody* root = rig->RootRigidbody()) root->SetIsKinematic(active);
}

}  // namespace Fighters
