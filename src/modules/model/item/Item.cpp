/*
 * Keeps an inventory entry's amount in step with its observable copy and registers the entry's
 * members.
 */
#include "modules/model/item/Item.h"

#include "framework/storage/StorageFieldTypes.h"

namespace Modules::Core::Modules::Scripts::Model::Item {

void Item::SetValue(double value) {
    // Stored before the reactive property is set, so an observer told of the change finds the
    // plain value already updated.
    _value = value;
    m_reactiveValue.SetValue(value);
}

void Item::Describe(engine::TypeBuilder<Item>& t) {
    t.Name("Modules.Core.Modules.Scripts.Model.Item.Item").Assembly("Korvo.Core.Modules").Interface<IItem>();
    t.Property("Id", &Item::m_id);
    t.Property("IsEquipable", &Item::m_isEquipable);
    t.Property("ReactiveValue", &Item::m_reactiveValue);
    t.Property("Value", &Item::_value);
}

}  // namespace Modules::Core::Modules::Scripts::Model::Item
