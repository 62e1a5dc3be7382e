#pragma once
// The player's fighter: one for the whole run (the game installer makes it from its template). Its model is the
// person skin equipped in the profile (or a fixed skin a level sets), its weapons the set chosen on "OnSelected";
// each time a model is ready its pose rig goes to the touch driver, so the player can pose the doll.
#include <memory>
#include <span>
#include <string>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "fighters/person/PosedPersonBase.h"

class PersonSkinShopItemConfig;
class WeaponSetItem;
namespace Fighters {
class DummyManager;
class IKController;
}  // namespace Fighters
namespace engine {
class AsyncOperation;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}

namespace Mono::Person::Player {

class Player final : public PosedPersonBase {
public:
    /// Debug-console skins: each stands for "PersonSkinShopItemConfig_girl_<n>".
    enum class PlayerSkinType : int { girl_0 = 0, girl_1 = 1, girl_2 = 2, girl_3 = 3, girl_4 = 4, girl_5 = 5 };
    /// Debug-console weapon sets; WeaponSetItemId gives the item id each stands for.
    enum class PlayerNailsWeaponType : int {
        long_nails = 0,
        long_nails_pair = 1,
        long_nails_shield_bag = 2,
        long_nails_shield_suitcase = 3,
        middle_nails = 4,
        middle_nails_pair = 5,
        middle_nails_shield_bag = 6,
        middle_nails_shield_suitcase = 7,
        short_nails_pair = 8,
        mace_nails = 9,
        mace_nails_pair = 10,
        mace_nails_bag = 11,
        axe_nails = 12,
        axe_nails_pair = 13,
        axe_nails_shield_bag = 14,
        jedy_nails_pair = 15,
    };
    static std::string PersonSkinItemId(PlayerSkinType skin);
    static std::string WeaponSetItemId(PlayerNailsWeaponType weapon);

    /// Raised each time the player's model is ready (after its rig went to the touch driver).
    engine::ListenerList<Player*> EventPlayerInited;

    // PersonBase
    std::string Nickname() const override { return "you"; }
    bool IsMe() const override { return true; }
    std::string GetCountryCode() override { return "default"; }
    void Init(engine::SceneObject* endPoint) override;
    void DeInit() override;
    void OnMeshReady() override;

    // IPlayerInfo (the rest in PosedPersonBase)
    bool IsPlayer() const override { return true; }

    const engine::Vec3& StartPosition() const { return m_startPosition; }
    /// The rig of the current model; null before the first model.
    Fighters::IKController* IKController() const;
    Fighters::DummyManager* DummyManager() const;
    PersonSkinShopItemConfig* DefaultPersonSkinShopItemConfig() const { return m_defaultPersonSkinShopItemConfig; }

    /// Loads the fixed skin when one is set, else the profile's equipped person skin; the model is replaced when
    /// the load completes (on a later frame unless the template is loaded already). Without a skin to load: an
    /// error line, and the fighter keeps the model it has.
    void TryLoadUserPersonSkin();
    /// The current position becomes StartPosition.
    void SaveStartPosition();
    /// The model's pose animation.
    void StartGame();
    void SetDummyManager(Fighters::DummyManager* dummyManager);
    /// A skin that replaces the equipped one from the next load on; null goes back to the equipped one.
    void SetupDefaultPersonSkinShopItemConfig(PersonSkinShopItemConfig* config) {
        m_defaultPersonSkinShopItemConfig = config;
    }

    // Debug console.
    /// Loads the skin of that item id and equips it in the profile; an unknown id only drops the model.
    void ChangeSkin(const std::string& skinItemId);
    /// Sets up the weapon set of that item id; an unknown id does nothing.
    void ChangeWeapon(const std::string& weaponItemId);

    static void Describe(engine::TypeBuilder<Player>& t);

    PlayerSkinType PlayerSkin = PlayerSkinType::girl_0;                         ///< debug console only
    PlayerNailsWeaponType PlayerNailsWeapon = PlayerNailsWeaponType::long_nails;  ///< debug console only

    // Editor values.
    engine::Vec3 m_startPosition{0.0f};

protected:
    void OnDestroy() override;

private:
    using User = Modules::Core::Modules::Scripts::Model::User::User;
    using RewardsResourcesManager = Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;

    void OnUserItemEquiped();
    void OnPersonMeshLoaded(const engine::TemplateAsset* asset);
    void OnWeaponSetItemSelected(const std::shared_ptr<WeaponSetItem>& weaponSetItem);
    void OnWeaponInitialized(Fighters::PersonMesh* personMesh);
    void OnWeaponInited(Fighters::PersonMesh* personMesh);
    void StopPendingSkinLoad();

    engine::Handle<Fighters::IKController> m_ikController;
    engine::Handle<Fighters::DummyManager> m_dummyManager;
    PersonSkinShopItemConfig* m_defaultPersonSkinShopItemConfig = nullptr;  // config assets live for the run

    engine::Disposable m_itemEquiped;
    engine::SignalToken m_onSelected;
    std::shared_ptr<engine::AsyncOperation> m_skinLoad;  // the load being listened to
    std::uint64_t m_skinLoadCallback = 0;

    RewardsResourcesManager* m_rewardsResourcesManager = nullptr;  // injected
    User* m_user = nullptr;                                        // injected
};

}  // namespace Mono::Person::Player

template <>
struct engine::EnumNames<Mono::Person::Player::Player::PlayerSkinType> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Mono::Person::Player::Player::PlayerNailsWeaponType> {
    static std::span<const EnumName> Get();
};
