#pragma once
// An entry of the player's inventory: an id, an amount and whether it can be worn.
#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Modules::Core::Modules::Scripts::Model::Item {

class IItem {
public:
    virtual ~IItem() = default;

    /// Follows Value; observers hear only of real changes.
    virtual const engine::DoubleReactiveProperty& ReactiveValue() const = 0;
    /// nullopt for an entry without an id (written as no member at all).
    virtual const std::optional<std::string>& Id() const = 0;
    virtual void SetId(std::optional<std::string> id) = 0;
    /// The amount owned (coins, copies of an item).
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
    /// True for entries that go into the equipped list (skins, clothes).
    virtual bool IsEquipable() const = 0;

    static void Describe(engine::TypeBuilder<IItem>& t) {
        t.Name("Modules.Core.Modules.Scripts.Model.Item.IItem").Assembly("Korvo.Core.Modules");
    }
};

/// True when the entry has exactly the id `id` (ordinal comparison; an entry without id matches nothing).
inline bool HasId(const IItem& item, const std::string& id) {
    const auto& own = item.Id();
    return own.has_value() && *own == id;
}

}  // namespace Modules::Core::Modules::Scripts::Model::Item
