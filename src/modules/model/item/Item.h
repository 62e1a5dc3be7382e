#pragma once
// The base of every inventory entry: currencies and the shop's weapon sets, skins and clothes.
#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "modules/model/item/IItem.h"

namespace Modules::Core::Modules::Scripts::Model::Item {

/// Saved as "Id", "IsEquipable", "ReactiveValue" and "Value" (after the fields of the derived class). The
/// amount itself (`_value`) is not a saved member: "Value" is.
class Item : public IItem {
public:
    ~Item() override = default;

    const engine::DoubleReactiveProperty& ReactiveValue() const override { return m_reactiveValue; }
    const std::optional<std::string>& Id() const override { return m_id; }
    void SetId(std::optional<std::string> id) override { m_id = std::move(id); }
    double Value() const override { return _value; }
    /// Stores the amount, then puts it into ReactiveValue (observers are told only when it changed).
    void SetValue(double value) override;
    bool IsEquipable() const override { return m_isEquipable; }
    /// Set by the derived classes' constructors; nothing in the game changes it afterwards.
    void SetIsEquipable(bool value) { m_isEquipable = value; }

    static void Describe(engine::TypeBuilder<Item>& t);

protected:
    /// Abstract: only the derived classes are made, so stored text can never create a bare Item.
    Item() = default;

private:
    std::optional<std::string> m_id;
    bool m_isEquipable = false;
    engine::DoubleReactiveProperty m_reactiveValue{0.0};
    double _value = 0.0;
};

}  // namespace Modules::Core::Modules::Scripts::Model::Item
