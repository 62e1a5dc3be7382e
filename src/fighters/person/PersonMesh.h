#pragma once
// The root component of a person model: the visible, animated body of a fighter (and of previews and posed
// figures). It owns the model's pose rig and contact relay, the anchors and hand views for hand items, the
// hand items of the current weapon set, and the loose decoration pieces that fall off when the body is
// released.
//
// SetupWeapons loads the set's hand-item templates (asynchronously, on later frames) and, once every load of
// the set is in, places the items on the anchors: the i-th item of the set goes to the i-th anchor of its kind
// and shows the i-th hand view of its kind. A later SetupWeapons replaces the set; what the loads of an
// earlier set bring in afterwards is ignored.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/Math.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "fighters/person/BaseHandItem.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "fighters/person/HandItemAnchor.h"
#include "fighters/person/HandItemView.h"
#include "meta/shop/items/ShopItemConfigs.h"

namespace engine {
class AssetCatalogue;
class Container;
}
namespace Configs {
class WeaponSet;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Mono {
class CollisionDetector;
}
namespace Mono::Person {
class PersonBase;
}

namespace Fighters {

class IKController;
class ShapeMeshController;

class PersonMesh : public engine::Component {
public:
    using EHandAnchorType = HandItemAnchor::EHandAnchorType;

    /// The saved place of a decoration rigid body at creation.
    struct DecorationRigidbodyTransformItem {
        engine::Handle<engine::Rigidbody> Rigidbody;
        engine::Handle<engine::SceneObject> Parent;
        engine::Vec3 LocalPosition{0.0f};
        engine::Quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// The hand view shown for an empty hand.
    const EHandAnchorType DEFAULT_HAND_TYPE = EHandAnchorType::nails;

    /// Raised when the hand items of a weapon set are placed.
    engine::ListenerList<PersonMesh*> EventWeaponInitialized;
    /// Raised at the end of creation.
    engine::ListenerList<PersonMesh*> EventInited;

    bool IsInited() const { return m_isInited; }
    bool IsReleased() const { return m_isReleased; }
    IKController* Controller() const { return m_controller.Get(); }
    Mono::CollisionDetector* CollisionDetector() const { return m_collisionDetector.Get(); }
    Mono::Person::PersonBase* PersonBase() const { return m_personBase.Get(); }
    engine::Animator* PlayModelAnimator() const { return m_playModelAnimator.Get(); }
    ShapeMeshController* GetShapeMeshController() const { return m_shapeMeshController.Get(); }
    /// The placed hand items in placing order (a shooter's projectile right after its shooter); items destroyed
    /// since read as null.
    std::vector<BaseHandItem*> PersonHandItems() const;
    /// The anchor `item` was attached to; null when it got none or is not placed.
    engine::SceneObject* HandItemParent(const BaseHandItem* item) const;
    /// The set last given to SetupWeapons.
    Configs::WeaponSet* WeaponSet() const { return m_weaponSet; }
    const std::vector<engine::Handle<HandItemView>>& HandsItemViews() const { return m_handsItemViews; }
    const std::vector<engine::Handle<engine::Rigidbody>>& DecorationRigidbodies() const {
        return m_decorationRigidbodies;
    }
    /// The loose pieces made by the release.
    std::vector<engine::SceneObject*> GeneratedDecor() const;

    /// Every placed item learns its owner (BaseHandItem::Setup); the fighter becomes the weapon-setup listener.
    void Setup(Mono::Person::PersonBase* personBase);
    /// Loads and places the set's hand items; EventWeaponInitialized follows once they are placed (inside this
    /// call for an empty set, which only takes the old items off).
    void SetupWeapons(Configs::WeaponSet* weaponSet);
    /// Breaks the body up, once: the decoration rigid bodies fall loose, each decoration skinned mesh becomes a
    /// loose convex piece on the layer "Voxel", and with `useParticle`, while the owner is alive, the body-shaped
    /// explosion plays. The other three arguments serve the training dummy's body.
    virtual void ReleaseMesh(bool useParticle, bool isDisableColliders, const engine::Collision* collision,
                             bool isVoxelsDestroy);

    /// Trigger "pose" on the play animator.
    void PlayPoseAnimation();
    /// "pose" reset, "idle_actions" set.
    void PlayIdleAnimation();
    /// "pose" reset, "dance" set.
    void PlayDanceAnimation();
    /// The whole model on the layer "UI", every shield anchor in its interface pose (the shop previews).
    void SwitchToUIState();

    // The rag-doll set, which nothing in the game calls.
    /// Rig and play animator off, the hand items in their physics state, the joints' bodies still, the rig's
    /// root body loose with gravity and a spin of (0, 0, -200); then the fly effect `flyFXAssetReference` (a
    /// particle template; none for no effect) loads and plays under the root body (CreateFlyFX). A load that
    /// completes after the body was destroyed, after SwitchToCatapultState or after a later SwitchToRagDoll
    /// makes nothing.
    void SwitchToRagDoll(const engine::AssetRef<engine::TemplateAsset>& flyFXAssetReference);
    /// Back from the rag doll: rig and animator on, the root body held still, the fly effect stopped, hidden and
    /// destroyed (DestroyFlyFx), the loose pieces gone, the decoration and the hand items back in place.
    void SwitchToCatapultState();
    void ReInit();
    void FrizzRoot(bool active);
    /// The playing fly effect of the rag doll; null when there is none.
    engine::ParticleSystem* FlyFx() const { return m_flyFx.Get(); }

    // The wardrobe: the final (dressed-up) model and the clothes put on it.
    using EClothType = ::ClothShopItemConfig::EClothType;
    using ClothShopItemConfig = ::ClothShopItemConfig;
    /// How many recorded pieces a saved set keeps (its columns).
    static constexpr std::size_t kSavedSetColumns = 3;

    /// Puts the piece on once its template has loaded (at once for a loaded one): a worn piece of the same type
    /// goes, the new one is rebound to m_meshBonesSource's bones and, unless it is a default piece, its id is
    /// recorded, the head mesh hidden and "look_cloths" triggered (once a second at most). An invalid or unknown
    /// reference puts nothing on.
    void EquipClothing(const ClothShopItemConfig& clothingShopItemConfig);
    /// Forgets the recorded ids (the pieces stay on).
    void ClearEquippedSetClothes();
    /// Appends the first three recorded ids as a new row of GameData.EquippedSetClothes and counts it in
    /// CharacterNumber; columns with no recorded id stay empty. Changes the record in memory only.
    void SaveClothesGameData();
    /// The swap to the final model, in game time: "final_to_spin" on both animators, 0.7 s, the default pieces
    /// on, 0.1 s, the final model shown and the fighting model hidden, 1 s, "idle_wardrobe", then
    /// `eventFinished`. Started by the caller (StartRoutine).
    engine::Routine ModelReplacementRoutine(std::function<void()> eventFinished);
    /// Trigger "idle_wardrobe" on the final animator.
    void PlayWardrobeAnimation();
    /// "idle_wardrobe" and "look_cloths" reset, "posing" set, on the final animator.
    void PlayPosingAnimation();
    /// Trigger "look_cloths" on the final animator.
    void PlayLookClothsAnimation();
    /// The worn piece of `type`; null when none.
    engine::SceneObject* WornClothing(EClothType type) const;
    const std::vector<std::string>& EquippedSetClothes() const { return m_equippedSetClothes; }
    bool IsPlayLookClothesAnimation() const { return m_isPlayLookClothesAnimation; }
    engine::Animator* FinalModelAnimator() const { return m_finalModelAnimator.Get(); }

    static void Describe(engine::TypeBuilder<PersonMesh>& t);

    // Editor values of the model template.
    engine::Handle<IKController> m_controller;
    engine::Handle<Mono::CollisionDetector> m_collisionDetector;
    engine::Handle<engine::Animator> m_playModelAnimator;
    std::vector<engine::Handle<HandItemAnchor>> m_weaponAnchors;
    std::vector<engine::Handle<HandItemAnchor>> m_shieldAnchors;
    std::vector<engine::Handle<HandItemView>> m_handsItemViews;  ///< hand order: the first hand's views first
    std::vector<engine::Handle<engine::Rigidbody>> m_decorationRigidbodies;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> m_decorationSkinnedMeshRenderers;
    engine::Handle<ShapeMeshController> m_shapeMeshController;
    /// The puff played on a newly put-on piece of clothing (a particle template).
    engine::AssetRef<engine::TemplateAsset> m_poofEffect;
    /// The final model's body mesh: the skeleton every piece of clothing is rebound to.
    engine::Handle<engine::SkinnedMeshRenderer> m_meshBonesSource;
    engine::Handle<engine::Animator> m_finalModelAnimator;
    /// Hidden while a non-default piece is worn.
    engine::Handle<engine::SkinnedMeshRenderer> m_finalModelSkinHead;
    /// Put on, in order, when the final model is shown.
    std::vector<engine::AssetRef<ClothShopItemConfig>> m_defaultClothShopItemConfig;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingLoad {
        std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> handle;
        engine::AsyncOperation::CallbackId callback = 0;
        bool done = false;
    };

    void OnWeaponAssetLoaded(std::size_t index, const engine::LoadTicket& ticket);
    void WeaponAssetLoaded();
    void OnHandItemDestroyed(BaseHandItem* item);
    void DestroyHandItems();
    void UnhookPendingLoads();
    void DestroyGeneratedDecor();
    /// Instantiates the fly effect under the rig's root body at local zero and plays it (in place of an earlier
    /// one).
    void CreateFlyFX(const engine::TemplateAsset& flyFXTemplate);
    void DestroyFlyFx();
    void GenereteMeshDecor(engine::SkinnedMeshRenderer& renderer);
    /// The i-th of the views that stand for `type`; null when there are not that many.
    HandItemView* ViewOf(EHandAnchorType type, std::size_t index) const;
    static HandItemAnchor* AnchorOf(const std::vector<engine::Handle<HandItemAnchor>>& anchors, EHandAnchorType type,
                                    std::size_t index);
    void SetTrigger(const char* trigger, bool resetPoseFirst);
    void OnClothingLoaded(const ClothShopItemConfig& config, const engine::TemplateAsset& clothingTemplate);
    void PlayPoof(engine::SceneObject& piece);
    void SetFinalTrigger(const char* trigger);
    /// The fighting model's own branches inactive (not the one holding the final model).
    void HideFightingModel();

    bool m_isReleased = false;
    bool m_keepDebris = false;  // released by a kill or a result: the pieces outlive the body a while
    bool m_isInited = false;
    Configs::WeaponSet* m_weaponSet = nullptr;  // config assets live for the run
    std::vector<engine::Handle<BaseHandItem>> m_personHandItems;
    std::vector<std::pair<engine::Handle<BaseHandItem>, engine::Handle<engine::SceneObject>>> m_personHandItemsParents;
    std::vector<PendingLoad> m_loadWeaponAssetHandlers;  // one per reference of the current set, in set order
    engine::LoadTickets m_weaponSetLoads;                // one per SetupWeapons: an older set's loads are stale
    std::vector<engine::Handle<engine::CharacterJoint>> m_childrenCharacterJoints;
    engine::Handle<Mono::Person::PersonBase> m_weaponSetupListener;
    engine::Handle<Mono::Person::PersonBase> m_personBase;
    std::vector<engine::Handle<engine::SceneObject>> m_generatedDecor;
    std::vector<DecorationRigidbodyTransformItem> m_decorationRigidbodyTransformItems;
    engine::Handle<engine::ParticleSystem> m_flyFx;
    // One per SwitchToRagDoll; SwitchToCatapultState drops the one in flight.
    engine::LoadTickets m_flyFxLoads;

    bool m_isPlayLookClothesAnimation = false;
    engine::Tween m_lookClothesTween;
    std::map<EClothType, engine::Handle<engine::SceneObject>> m_clothingDictionary;
    std::vector<std::string> m_equippedSetClothes;
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // when bound

    engine::Container* m_container = nullptr;  // injected: instantiates the hand items
    engine::AssetCatalogue* m_catalogue = nullptr;  // injected: loads them
    // Injected when the framework's services are bound: the loads of the fly effect.
    DevTools::Common::AssetReferenceExtension::Table* m_pendingLoads = nullptr;
};

}  // namespace Fighters
