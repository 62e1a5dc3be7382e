#pragma once
// The player's profile: a data model over UserModel, saved under "Modules.Core.Modules.Scripts.Model.User.User".
// Coins are the value of the inventory entry of class CoinsCurrency (id "Coins"). Items match by Id or by
// exact run-time class, never by object identity (after a load the equipped entries are objects of their own).
// Nothing here saves except IncAttemptsCount: whoever changes the profile calls Save().
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "modules/model/common/DataModel.h"
#include "modules/model/item/IItem.h"
#include "modules/model/item/currency/CoinsCurrency.h"
#include "modules/model/user/UserModel.h"

namespace engine {
class Runtime;
}

namespace Modules::Core::Modules::Scripts::Model::User {

/// What EventEquipedItemChanged carries: the entry taken off and the one put on in its place.
struct EquipedItemChange {
    std::shared_ptr<Item::IItem> oldItem;
    std::shared_ptr<Item::IItem> newItem;
};

class User final : public Common::DataModel<UserModel> {
public:
    using ItemPtr = std::shared_ptr<Item::IItem>;

    User();
    ~User() override;

    /// Stores the new record, then the post-load steps: the profile always has a coins entry (created with
    /// Value 0 when missing, saved with the next Save), CoinsCountReactive follows it (and equals it at once),
    /// then the record's own AfterLoad.
    void SetPersistence(Korvo::Storage::PersistenceRecord record) override;

    /// The coins entry's Value; creates the entry (Value 0) when there is none yet, also before any load.
    double CoinsCount();
    /// Sets the coins entry's Value (creating the entry when missing), which updates CoinsCountReactive.
    /// Does not save.
    void SetCoinsCount(double value);
    /// A grant (or, negative, a spend) of coins as one operation: the count changes by `amount`, then the profile
    /// is saved. An amount that is not a finite number changes nothing (an error in the log); false then.
    bool AddCoins(double amount);
    /// Follows the coins; 0 until a coins entry exists. Notifies only on change.
    engine::ReadOnlyReactiveProperty<double> CoinsCountReactive() const { return m_coinsCountReactive.AsReadOnly(); }

    /// After an entry was equipped.
    engine::Observable<ItemPtr> EventItemEquiped() const { return m_eventItemEquiped.AsObservable(); }
    /// After UnequipItem, with the inventory entry of that id (possibly null).
    engine::Observable<ItemPtr> EventItemUnequiped() const { return m_eventItemUnequiped.AsObservable(); }
    /// After equipping replaced an equipped entry of the same class.
    engine::Observable<EquipedItemChange> EventEquipedItemChanged() const {
        return m_eventEquipedItemChanged.AsObservable();
    }

    /// The first inventory entry with this Id (ordinal), else null.
    ItemPtr GetItem(const std::string& id) const;
    /// The first inventory entry whose run-time class is exactly T (a subclass does not match), else null.
    template <class T>
    std::shared_ptr<T> GetItem() const;
    /// Every inventory entry of exactly class T, in inventory order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetItems() const;
    /// GetItem<T>(), or else a new T (Value 0) added with AddItem(item, true, true); returns that new object.
    template <class T>
    std::shared_ptr<T> GetOrCreateItem();
    /// An entry with the same Id (of any class) grows by item's Value and item is dropped; otherwise item is
    /// appended. Then, with autoEquip, an equipable kept entry is equipped (autoUnequip: replacing the equipped
    /// entry of its class). Does not save. A null item is ignored with a warning.
    void AddItem(ItemPtr item, bool autoEquip, bool autoUnequip);
    /// The first entry of exactly class T with item's Id loses item's Value (no lower bound, never removed).
    template <class T>
    void DecreaseItem(const T& item);
    /// True when an equipped entry has the item's Id.
    bool IsEquippedItem(const ItemPtr& item) const;
    /// The first equipped entry whose run-time class is exactly `type`, else null.
    ItemPtr GetEquippedItem(const std::type_info& type) const;
    template <class T>
    std::shared_ptr<T> GetEquippedItem() const {
        return std::static_pointer_cast<T>(GetEquippedItem(typeid(T)));
    }
    /// Ignored for a blank id; else EquipItem(GetItem(id), unequipSameType).
    void EquipItem(const std::string& id, bool unequipSameType);
    /// Ignored for null. With unequipSameType the equipped entry of the same class is unequipped first; the item
    /// is appended (no duplicate check), EventItemEquiped is raised, then EventEquipedItemChanged when one was
    /// replaced. Does not save.
    void EquipItem(ItemPtr item, bool unequipSameType);
    /// Ignored for null; else UnequipItem with the item's Id.
    void UnequipItem(const ItemPtr& item);
    /// Removes every equipped entry with this Id, then raises EventItemUnequiped (when anyone listens) with the
    /// inventory entry of that Id.
    void UnequipItem(const std::string& id);
    /// Counts an attempt at the current level index (restarting the count on a new index), then saves.
    void IncAttemptsCount();

    static void Describe(engine::TypeBuilder<User>& t);

private:
    UserModel& Model() const;
    ItemPtr FindItem(const std::optional<std::string>& id) const;
    void Unequip(const std::optional<std::string>& id);
    /// Makes sure a coins entry exists and that CoinsCountReactive follows that very entry.
    std::shared_ptr<Item::Currency::CoinsCurrency> CoinsEntry();

    engine::DoubleReactiveProperty m_coinsCountReactive{0.0};
    engine::Disposable m_coinsSubscriber;
    std::weak_ptr<Item::IItem> m_subscribedCoins;
    engine::Subject<ItemPtr> m_eventItemEquiped;
    engine::Subject<ItemPtr> m_eventItemUnequiped;
    engine::Subject<EquipedItemChange> m_eventEquipedItemChanged;
    engine::Runtime* m_runtime = nullptr;
};

// ---- Template definitions ----

template <class T>
std::shared_ptr<T> User::GetItem() const {
    for (const ItemPtr& entry : Model().Items())
        if (entry && typeid(*entry) == typeid(T)) return std::static_pointer_cast<T>(entry);
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> User::GetItems() const {
    std::vector<std::shared_ptr<T>> out;
    for (const ItemPtr& entry : Model().Items())
        if (entry && typeid(*entry) == typeid(T)) out.push_back(std::static_pointer_cast<T>(entry));
    return out;
}

template <class T>
std::shared_ptr<T> User::GetOrCreateItem() {
    if (std::shared_ptr<T> found = GetItem<T>()) return found;
    auto item = std::make_shared<T>();
    item->SetValue(0.0);
    AddItem(item, true, true);
    return item;
}

template <class T>
void User::DecreaseItem(const T& item) {
    for (const ItemPtr& entry : Model().Items()) {
        if (entry && typeid(*entry) == typeid(T) && entry->Id() == item.Id()) {
            entry->SetValue(entry->Value() - item.Value());
            return;
        }
    }
}

}  // namespace Modules::Core::Modules::Scripts::Model::User
