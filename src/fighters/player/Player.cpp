/*
 * Keeps the player's fighter in step with the items the user has equipped or selected. Init
 * subscribes to both events and starts loading the equipped skin; when the template arrives, the
 * old model is released and the new one instantiated, and OnMeshReady connects the pose rig and
 * announces the player. A selected weapon set goes to the model through SetupWeapons, and a
 * listener registered just before finishes the job once the weapons are placed. DeInit ends the
 * subscriptions, and OnDestroy also drops a load in flight.
 */
#include "fighters/player/Player.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetLoad.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/IKController.h"
#include "gameconfig/GameSignals.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"

namespace Mono::Person::Player {

namespace {
// Indexed by the numeric value of PlayerNailsWeaponType, so the order must follow the enum: value
// 5, middle_nails_pair, has to find the Middle-Pair entry. The ids are not spelled regularly
// enough to be built from the enum's names.
constexpr std::string_view kWeaponSetItemIds[] = {
    "WeaponSetShopItemConfig_Nails_Long_1",
    "WeaponSetShopItemConfig_Nails_Long_Pair",
    "WeaponSetShopItemConfig_Nails_Long-ShieldBag_1",
    "WeaponSetShopItemConfig_Nails_Long-ShieldSuitcase_1",
    "WeaponSetShopItemConfig_Nails_Middle_1",
    "WeaponSetShopItemConfig_Nails_Middle-Pair",
    "WeaponSetShopItemConfig_Nails_Middle-ShieldBag_1",
    "WeaponSetShopItemConfig_Nails_Middle-ShieldSuitcase_1",
    "WeaponSetShopItemConfig_Nails_Short-Pair",
    "WeaponSetShopItemConfig_Nails_Mace_1",
    "WeaponSetShopItemConfig_Nails_Mace-Pair",
    "WeaponSetShopItemConfig_Nails_Mace-ShieldBag_1",
    "WeaponSetShopItemConfig_Nails_Axe-1",
    "WeaponSetShopItemConfig_Nails_Axe-Pair",
    "WeaponSetShopItemConfig_Nails_Axe-ShieldBag_1",
    "WeaponSetShopItemConfig_Nails_Jedy-Pair",
};
}  // namespace

void Player::Describe(engine::TypeBuilder<Player>& t) {
    t.Name("Mono.Person.Player.Player").Base<PersonBase>();
    t.Field("m_startPosition", &Player::m_startPosition);
    t.Field("PlayerSkin", &Player::PlayerSkin);
    t.Field("PlayerNailsWeapon", &Player::PlayerNailsWeapon);
    t.Inject(&Player::m_rewardsResourcesManager);
    t.Inject(&Player::m_user);
}

// The enum's number is part of the id: value 3 gives "PersonSkinShopItemConfig_girl_3".
// Renumbering the enum would point at other items.
std::string Player::PersonSkinItemId(PlayerSkinType skin) {
    return "PersonSkinShopItemConfig_girl_" + std::to_string(static_cast<int>(skin));
}

// A negative value turns into a huge index in the unsigned cast, so the single upper check catches
// both ends; such values give an empty id.
std::string Player::WeaponSetItemId(PlayerNailsWeaponType weapon) {
    const auto i = static_cast<std::size_t>(weapon);
    return i < std::size(kWeaponSetItemIds) ? std::string(kWeaponSetItemIds[i]) : std::string();
}

Fighters::IKController* Player::IKController() const { return m_ikController.Get(); }
Fighters::DummyManager* Player::DummyManager() const { return m_dummyManager.Get(); }

// ---- lifecycle ----

void Player::Init(engine::SceneObject* endPoint) {
    PersonBase::Init(endPoint);
    // A second Init without DeInit would otherwise load the model twice for every equip.
    m_itemEquiped.Dispose();
    if (m_user)
        m_itemEquiped = m_user->EventItemEquiped().Subscribe(this, [this](const User::ItemPtr&) { OnUserItemEquiped(); });
    // The subscription reports only later equips, so the skin that is already equipped has to be
    // loaded here.
    TryLoadUserPersonSkin();
    if (m_signalBus) {
        // Dropping the old subscription first keeps a repeated Init from handling one selection
        // twice.
        m_signalBus->Unsubscribe(m_onSelected);
        m_onSelected = m_signalBus->Subscribe<Levels::Signals::WeaponSetItemPayload>(
            this, Levels::Signals::kOnSelected,
            [this](const Levels::Signals::WeaponSetItemPayload& item) { OnWeaponSetItemSelected(item); });
    }
}

void Player::DeInit() {
    PersonBase::DeInit();
    m_itemEquiped.Dispose();
    if (PersonMovement* movement = Movement()) movement->StopMoving();
    if (Fighters::IKController* rig = m_ikController.Get()) rig->DeInit();
    if (Fighters::DummyManager* driver = m_dummyManager.Get()) driver->DeInit();
    if (m_signalBus && m_onSelected) m_signalBus->Unsubscribe(m_onSelected);
    m_onSelected = {};
    // A weapon setup may still be under way; without this its completion would call back into a
    // player that has been shut down.
    if (Fighters::PersonMesh* model = PersonMesh()) model->EventWeaponInitialized.RemoveListeners(this);
}

void Player::OnDestroy() {
    // Both subscriptions end with this fighter; the bus and the profile may be gone already at shutdown.
    m_onSelected = {};
    m_itemEquiped = {};
    // The load's callback captures this fighter, so it has to be removed before the fighter goes.
    StopPendingSkinLoad();
    PersonBase::OnDestroy();
}

// ---- the model ----

void Player::TryLoadUserPersonSkin() {
    if (!m_user || !m_rewardsResourcesManager || !m_catalogue) {
        engine::log::Error("ERROR: Player: TryLoadUserPersonSkin: the player on '" + Object().Name() +
                           "' was not injected; no model is loaded!");
        return;
    }
    // A default config, when set, wins over the equipped skin, and an equip event then loads that
    // same config again. Each failure below returns before the current load or model is touched.
    PersonSkinShopItemConfig* config = m_defaultPersonSkinShopItemConfig;
    if (!config) {
        const std::shared_ptr<PersonSkinItem> item = m_user->GetEquippedItem<PersonSkinItem>();
        if (!item || !item->Id()) {
            engine::log::Error("ERROR: Player: TryLoadUserPersonSkin: no person skin is equipped!");
            return;
        }
        config = m_rewardsResourcesManager->GetGiftConfig<PersonSkinShopItemConfig>(*item->Id());
        if (!config) {
            engine::log::Error("ERROR: Player: TryLoadUserPersonSkin: PersonSkinShopItemConfig '" + *item->Id() +
                               "' is NULL!");
            return;
        }
    }
    // Only the latest choice lands: an earlier load still in flight is no longer listened to.
    StopPendingSkinLoad();
    auto load = m_catalogue->LoadAsync<engine::TemplateAsset>(config->TemplateReference.Key());
    if (!load) return;
    // Must be set before OnCompleted is called, since the callback may run inside that call if the
    // load has already finished, and it clears this field.
    m_skinLoad = load;
    const auto id = load->OnCompleted(
        [this](engine::AssetLoad<engine::TemplateAsset>& done) {
            // Both fields are cleared before the model is handled, so a new load begun from there
            // would not be wiped afterwards.
            m_skinLoad.reset();
            m_skinLoadCallback = 0;
            OnPersonMeshLoaded(done.Result());
        },
        this);
    // If the callback has already run, m_skinLoad is empty or belongs to a newer load, and storing
    // this id would leave a stale one behind. Only a load that is still pending keeps its id for
    // StopPendingSkinLoad.
    if (m_skinLoad == load) m_skinLoadCallback = id;
}

void Player::StopPendingSkinLoad() {
    // Zero stands for "no callback registered", so removal is tried only with both a load and an
    // id.
    if (m_skinLoad && m_skinLoadCallback) m_skinLoad->RemoveOnCompleted(static_cast<engine::AsyncOperation::CallbackId>(m_skinLoadCallback));
    m_skinLoad.reset();
    m_skinLoadCallback = 0;
}

// The equipped item itself is not looked at, so equipping something other than a skin also reloads
// the model.
void Player::OnUserItemEquiped() { TryLoadUserPersonSkin(); }

void Player::OnPersonMeshLoaded(const engine::TemplateAsset* asset) {
    if (!asset) {
        engine::log::Error("ERROR: Player: OnPersonMeshLoaded: the skin's model did not load; the model stays.");
        return;
    }
    // The old model goes only now that the new template is at hand, so the player keeps a body
    // during the load.
    ReleaseMesh(false);
    InstantiateMesh(*asset);
}

// Runs again for each new model, because the rig belongs to the model and the old handle would
// point at the previous one. The rig gets weight 0 before its Init, and the dummy manager follows
// because it is initialised with the rig. A model without a rig skips that part and is still
// announced.
void Player::OnMeshReady() {
    PersonBase::OnMeshReady();
    Fighters::PersonMesh* model = PersonMesh();
    if (!model) return;
    model->Setup(this);
    m_ikController = engine::Handle<Fighters::IKController>(model->Controller());
    if (Fighters::IKController* rig = m_ikController.Get()) {
        rig->SetIKWeight(0.0f);
        rig->Init(this);
        if (Fighters::DummyManager* driver = m_dummyManager.Get()) driver->Init(rig);
    }
    // Listeners run before the model is activated and before m_isInited is set, so they must not
    // count on either.
    EventPlayerInited.Invoke(this);
    if (!model->Object().ActiveSelf()) model->Object().SetActive(true);
    m_isInited = true;
}

// ---- weapons ----

void Player::OnWeaponSetItemSelected(const std::shared_ptr<WeaponSetItem>& weaponSetItem) {
    if (!weaponSetItem || !weaponSetItem->Id() || !m_rewardsResourcesManager) return;
    auto* reward = m_rewardsResourcesManager->GetGiftConfig(*weaponSetItem->Id());
    if (!reward) return;  // an item without a config fights with what it holds
    // The untyped lookup followed by a cast separates two cases: an unknown id is passed over
    // quietly, while an id of another item type is reported as an error.
    auto* config = dynamic_cast<WeaponSetShopItemConfig*>(reward);
    if (!config) {
        engine::log::Error("ERROR: Player: OnWeaponSetItemSelected: '" + *weaponSetItem->Id() +
                           "' is not a WeaponSetShopItemConfig!");
        return;
    }
    Fighters::PersonMesh* model = PersonMesh();
    if (!model) return;
    // Listening first: an empty set is placed inside SetupWeapons.
    model->EventWeaponInitialized.RemoveListeners(this);
    model->EventWeaponInitialized.AddListener([this](Fighters::PersonMesh* m) { OnWeaponInitialized(m); }, this);
    model->SetupWeapons(config->WeaponSet());
}

// Works once per setup: the listener removes itself, then the model is set up again so that the
// newly placed items are tied to this player. Aim lines come last, and only for items that shoot.
void Player::OnWeaponInitialized(Fighters::PersonMesh* personMesh) {
    if (!personMesh) return;
    personMesh->EventWeaponInitialized.RemoveListeners(this);
    personMesh->Setup(this);
    for (BaseHandItem* item : personMesh->PersonHandItems())
        if (auto* shooter = dynamic_cast<ShootWeaponController*>(item)) shooter->DrawAimTrajectory();
}

void Player::SaveStartPosition() { m_startPosition = GetTransform().Position(); }

void Player::StartGame() {
    if (Fighters::PersonMesh* model = PersonMesh()) model->PlayPoseAnimation();
}

void Player::SetDummyManager(Fighters::DummyManager* dummyManager) {
    // Only stored here. OnMeshReady is what initialises it with the rig, so a manager set after
    // the model is ready waits for the next model.
    m_dummyManager = engine::Handle<Fighters::DummyManager>(dummyManager);
}

// ---- debug console ----

void Player::ChangeSkin(const std::string& skinItemId) {
    ReleaseMesh(false);
    if (!m_rewardsResourcesManager || !m_user) return;
    auto* config = m_rewardsResourcesManager->GetGiftConfig<PersonSkinShopItemConfig>(skinItemId);
    if (!config) {
        // An id typed into the debug console, not a content fault.
        engine::log::Warning("NAME " + skinItemId + " NOT FOUND");
        return;
    }
    engine::log::Debug("-------------111111111111");
    LoadMesh(config->TemplateReference);
    m_user->EquipItem(config->GetRewardItem(), true);
}

// An unknown id, an id of another item type or a missing model ends the call silently, and the
// current weapons stay.
void Player::ChangeWeapon(const std::string& weaponItemId) {
    if (!m_rewardsResourcesManager) return;
    auto* config = m_rewardsResourcesManager->GetGiftConfig<WeaponSetShopItemConfig>(weaponItemId);
    Fighters::PersonMesh* model = PersonMesh();
    if (!config || !model) return;
    model->EventWeaponInitialized.RemoveListeners(this);
    // Uses OnWeaponInited rather than OnWeaponInitialized: that handler sets up each item itself
    // before the model and draws no aim lines.
    model->EventWeaponInitialized.AddListener([this](Fighters::PersonMesh* m) { OnWeaponInited(m); }, this);
    model->SetupWeapons(config->WeaponSet());
}

void Player::OnWeaponInited(Fighters::PersonMesh* personMesh) {
    if (!personMesh) return;
    personMesh->EventWeaponInitialized.RemoveListeners(this);
    for (BaseHandItem* item : personMesh->PersonHandItems())
        if (item) item->Setup(this);
    personMesh->Setup(this);
}

}  // namespace Mono::Person::Player

// The numbers match the suffix that PersonSkinItemId appends. The array is static because the
// returned span only points at it.
std::span<const engine::EnumName> engine::EnumNames<Mono::Person::Player::Player::PlayerSkinType>::Get() {
    static constexpr EnumName kNames[] = {{0, "girl_0"}, {1, "girl_1"}, {2, "girl_2"},
                                          {3, "girl_3"}, {4, "girl_4"}, {5, "girl_5"}};
    return kNames;
}

// Numbers here and positions in kWeaponSetItemIds describe the same enum and have to change
// together: 8 is short_nails_pair here and the Short-Pair id there.
std::span<const engine::EnumName> engine::EnumNames<Mono::Person::Player::Player::PlayerNailsWeaponType>::Get() {
    static constexpr EnumName kNames[] = {
        {0, "long_nails"},       {1, "long_nails_pair"},         {2, "long_nails_shield_bag"},
        {3, "long_nails_shield_suitcase"}, {4, "middle_nails"},  {5, "middle_nails_pair"},
        {6, "middle_nails_shield_bag"}, {7, "middle_nails_shield_suitcase"}, {8, "short_nails_pair"},
        {9, "mace_nails"},       {10, "mace_nails_pair"},        {11, "mace_nails_bag"},
        {12, "axe_nails"},       {13, "axe_nails_pair"},         {14, "axe_nails_shield_bag"},
        {15, "jedy_nails_pair"}};
    return kNames;
}
