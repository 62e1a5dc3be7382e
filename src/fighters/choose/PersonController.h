#pragma once
// A person on the choose-person wheel: puts clothing pieces on as their templates arrive (one piece per cloth
// type, rebound to the body's skeleton), counts their stars and plays the person's reactions. Stars and ids
// accumulate over the person's life: a replaced piece stays counted.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "meta/shop/items/ShopItemConfigs.h"

namespace engine {
class Animator;
class AssetCatalogue;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}

namespace ProjectAssets::Scripts::Mono {

class PersonController final : public engine::Component {
public:
    using EClothType = ClothShopItemConfig::EClothType;

    static constexpr const char* kDance = "dance";
    static constexpr const char* kIdleWardrobe = "idle_wardrobe";
    static constexpr const char* kLookCloths = "look_cloths";
    static constexpr const char* kExcited = "excited";
    static constexpr const char* kCrying = "criyng";
    /// Seconds of game time from the excited or crying trigger to its callback.
    static constexpr float kReactionSeconds = 1.0f;

    /// Raised after each piece has been put on, or has failed to arrive (then with an error line).
    engine::ListenerList<> EventClothingReported;

    void Init(const std::vector<ClothShopItemConfig*>& equipClothes) { SetEquippedClothes(equipClothes); }
    /// EquipClothing(piece, PlayWardrobeAnimation) for each piece in order; null entries are skipped.
    void SetEquippedClothes(const std::vector<ClothShopItemConfig*>& equipClothes);
    /// Puts the piece on once its template has loaded (inside this call when it is loaded already), then calls
    /// `eventFinishEquippingClothes`. A piece whose template cannot load is reported without stars.
    void EquipClothing(ClothShopItemConfig* clothingShopItemConfig, std::function<void()> eventFinishEquippingClothes);

    void PlayDanceAnimation();
    /// Waits one frame at a time until the animator's object is active in the scene, then "idle_wardrobe".
    void PlayWardrobeAnimation();
    void PlayLookClothsAnimation();
    void PlayExcitedAnimation(std::function<void()> eventFinishAnimation = nullptr);
    void PlayCryingAnimation(std::function<void()> eventFinishAnimation = nullptr);
    static void EnableParticles(const std::vector<engine::ParticleSystem*>& particleSystems);
    static void DisableParticles(const std::vector<engine::ParticleSystem*>& particleSystems);

    engine::SkinnedMeshRenderer* MainMeshRenderer() const { return m_mainMeshRenderer.Get(); }
    bool IsRVSetClohtes() const { return m_isRVSetClohtes; }
    int NumberClothingStars() const { return m_numberClothingStars; }
    void SetNumberClothingStars(int stars) { m_numberClothingStars = stars; }
    /// Pieces asked for whose template has not arrived (nor failed) yet.
    int PendingClothesCount() const { return m_pendingClothes; }
    /// The worn piece of that type; null when none.
    engine::SceneObject* WornPiece(EClothType type) const;

    static void Describe(engine::TypeBuilder<PersonController>& t);

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SceneObject> m_meshesParent;
    engine::Handle<engine::SkinnedMeshRenderer> m_mainMeshRenderer;
    bool m_isRVSetClohtes = false;
    std::vector<std::string> EquipClothesId;  ///< ids of the pieces put on, in completion order

private:
    void PutOn(const ClothShopItemConfig& config, engine::TemplateAsset* loaded);
    void Report(const std::function<void()>& eventFinish);
    void SetTrigger(const char* trigger);
    engine::Routine WaitActiveThenWardrobe();

    std::map<EClothType, engine::Handle<engine::SceneObject>> m_clothingDictionary;
    int m_numberClothingStars = 0;
    int m_pendingClothes = 0;

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected when bound; not read here
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResourcesManager = nullptr;
    engine::AssetCatalogue* m_catalogue = nullptr;                        // injected when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pending = nullptr;  // injected when bound
};

}  // namespace ProjectAssets::Scripts::Mono
