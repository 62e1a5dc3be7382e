/*
 * Runs the profile's operations on the inventory and the equipped list of the loaded record. Coin
 * calls go through CoinsEntry, which finds or creates the entry and ties the reactive count to it,
 * so a new amount travels from the entry's SetValue through its ReactiveValue to the count.
 * Equipping and unequipping edit the equipped list first and raise their events afterwards. A load
 * swaps the whole record, so SetPersistence drops the old coins subscription and builds a new one.
 */
#include "modules/model/user/User.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "modules/model/item/ItemClasses.h"

namespace Modules::Core::Modules::Scripts::Model::User {

using Item::IItem;
using Item::Currency::CoinsCurrency;

void User::Describe(engine::TypeBuilder<User>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.User.User").Base<Common::DataModel<>>();
    t.InjectOptional(&User::m_runtime);
}

User::User() {
    Item::RegisterItemClasses();
    engine::TypeOf<UserModel>();
}

User::~User() { m_coinsSubscriber.Dispose(); }

UserModel& User::Model() const {
    // Only a load that handed over no record leaves Data() empty, and SetPersistence replaces that at once.
    return *Data();
}

void User::SetPersistence(Korvo::Storage::PersistenceRecord record) {
    // The subscription goes before the base call, because that call replaces the record whose
    // coins entry it listens to.
    m_coinsSubscriber.Dispose();
    m_subscribedCoins.reset();
    DataModel<UserModel>::SetPersistence(std::move(record));
    if (!Data()) {
        engine::log::Warning("User: a load handed over no record; the profile starts from its defaults.");
        DataModel<UserModel>::SetPersistence(Korvo::Storage::PersistenceRecord::From(std::make_unique<UserModel>()));
    }
    // The saved text holds both "ReactiveValue" and "Value"; the value is what counts, as its setter would keep it.
    for (const ItemPtr& entry : Model().Items())
        if (entry) entry->SetValue(entry->Value());
    // Called for its side effects. It follows the loop so that the first delivery to the count is
    // the synced amount, not whatever "ReactiveValue" the text held.
    CoinsEntry();
    Model().AfterLoad(m_runtime);
}

std::shared_ptr<CoinsCurrency> User::CoinsEntry() {
    std::shared_ptr<CoinsCurrency> coins = GetOrCreateItem<CoinsCurrency>();
    // An expired weak pointer locks to null and so differs from the entry, which means a replaced
    // coins object leads to a new subscription. With the same entry and a live subscription
    // nothing is done, so repeated calls are cheap.
    if (m_subscribedCoins.lock() != coins || m_coinsSubscriber.IsDisposed()) {
        m_coinsSubscriber.Dispose();
        m_subscribedCoins = coins;
        // Delivers the current value at once, so the reactive count equals the stored coins right away.
        m_coinsSubscriber = coins->ReactiveValue().Subscribe([this](const double& v) { m_coinsCountReactive.SetValue(v); });
    }
    return coins;
}

double User::CoinsCount() { return CoinsEntry()->Value(); }

void User::SetCoinsCount(double value) { CoinsEntry()->SetValue(value); }

bool User::AddCoins(double amount) {
    // A NaN or an infinity would stick in the count through every later addition, so it is stopped
    // before the sum.
    if (!std::isfinite(amount)) {
        engine::log::Error("User: AddCoins: the amount is not a number; the coins stay as they are.");
        return false;
    }
    SetCoinsCount(CoinsCount() + amount);
    Save();
    return true;
}

// Compares optionals, so a null id finds the first entry that has no id; GetItem can only ask for
// a real string.
User::ItemPtr User::FindItem(const std::optional<std::string>& id) const {
    for (const ItemPtr& entry : Model().Items())
        if (entry && entry->Id() == id) return entry;
    return nullptr;
}

User::ItemPtr User::GetItem(const std::string& id) const {
    for (const ItemPtr& entry : Model().Items())
        if (entry && Item::HasId(*entry, id)) return entry;
    return nullptr;
}

void User::AddItem(ItemPtr item, bool autoEquip, bool autoUnequip) {
    if (!item) {
        engine::log::Warning("User: AddItem of no item is ignored.");
        return;
    }
    ItemPtr kept = FindItem(item->Id());
    if (kept) {
        // Adding 25 to an entry that holds 100 leaves 125 in the old object. Going through
        // SetValue lets the observers of that entry hear of it.
        kept->SetValue(kept->Value() + item->Value());
    } else {
        Model().Items().push_back(item);
        kept = std::move(item);
    }
    // Equips the kept object, which after a merge is the inventory's own entry and not the one
    // passed in.
    if (autoEquip && kept->IsEquipable()) EquipItem(kept, autoUnequip);
}

bool User::IsEquippedItem(const ItemPtr& item) const {
    if (!item) return false;
    const auto& equipped = Model().EquippedItems();
    return std::any_of(equipped.begin(), equipped.end(),
                       [&](const ItemPtr& e) { return e && e->Id() == item->Id(); });
}

User::ItemPtr User::GetEquippedItem(const std::type_info& type) const {
    for (const ItemPtr& entry : Model().EquippedItems())
        if (entry && typeid(*entry) == type) return entry;
    return nullptr;
}

void User::EquipItem(const std::string& id, bool unequipSameType) {
    // An empty id counts as blank too, since all_of is true for an empty range. The unsigned char
    // parameter keeps isspace within its valid range for non-ASCII bytes.
    const bool blank = std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return;
    EquipItem(GetItem(id), unequipSameType);
}

void User::EquipItem(ItemPtr item, bool unequipSameType) {
    if (!item) return;
    ItemPtr old;
    if (unequipSameType) {
        // Looked up before the new item is appended. The shared pointer keeps the entry, and the
        // id passed by reference, alive while Unequip erases it, and the change event still needs
        // it. Replacing cloth A with B raises unequipped, then equipped B, then changed {A, B}.
        old = GetEquippedItem(typeid(*item));
        if (old) Unequip(old->Id());
    }
    Model().EquippedItems().push_back(item);
    m_eventItemEquiped.OnNext(item);
    if (old) m_eventEquipedItemChanged.OnNext(EquipedItemChange{old, item});
}

void User::UnequipItem(const ItemPtr& item) {
    if (!item) return;
    Unequip(item->Id());
}

void User::UnequipItem(const std::string& id) { Unequip(std::optional<std::string>(id)); }

void User::Unequip(const std::optional<std::string>& id) {
    std::erase_if(Model().EquippedItems(), [&](const ItemPtr& e) { return e && e->Id() == id; });
    // Raised even when no equipped entry had this id. The inventory search is skipped when nobody
    // listens.
    if (m_eventItemUnequiped.HasObservers()) m_eventItemUnequiped.OnNext(FindItem(id));
}

void User::IncAttemptsCount() {
    UserModel& model = Model();
    const int levelIndex = model.CurrentLevelIndex().Value();
    // From the initial AttemptsLevel of -1, a first attempt at index 0 stores level 0 and count 1,
    // and a second makes it 2. Moving to index 1 restarts at 1, and so does a later return to
    // index 0.
    if (model.AttemptsLevel == levelIndex) {
        ++model.AttemptsCount;
    } else {
        model.AttemptsLevel = levelIndex;
        model.AttemptsCount = 1;
    }
    Save();
}

}  // namespace Modules::Core::Modules::Scripts::Model::User
