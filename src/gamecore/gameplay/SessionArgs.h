#pragma once
// The running level's outcome, carried from the game flow to the result screens: win or loss, the restarts
// left at a loss, and the widget data records the level and the result-data filler put together. The record
// is shared by every flow that ends levels (SessionRecord over the base class its flow hands around).
#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"
#include "modules/base/BaseModule.h"

namespace Korvo::GameCore::Gameplay {

using WidgetArgsList = std::vector<std::shared_ptr<Korvo::Core::UI::UIPanelData>>;

/// The first record of `records` that is an instance of `targetType` (its class or a class derived from it);
/// null when none is.
std::shared_ptr<Korvo::Core::UI::UIPanelData> FindWidgetArgs(const WidgetArgsList& records,
                                                             const engine::TypeInfo& targetType);

template <class TBase>
class SessionRecord : public TBase {
public:
    using WidgetArgsList = Gameplay::WidgetArgsList;

    bool IsWin = false;
    /// Restarts left when the level was lost; 0 on a win.
    int RestartsCount = 0;

    /// The records in insertion order (the list itself, not a copy).
    const WidgetArgsList& WidgetArgs() const { return m_widgetArgs; }
    /// Not won, no restarts, no records.
    void Clear() {
        RestartsCount = 0;
        IsWin = false;
        m_widgetArgs.clear();
    }
    /// The first record that is an instance of `targetType` (its class or a class derived from it); null
    /// when none is.
    std::shared_ptr<Korvo::Core::UI::UIPanelData> GetWidgetArgs(const engine::TypeInfo& targetType) const {
        return FindWidgetArgs(m_widgetArgs, targetType);
    }
    /// The first record that is a TM; null when none is.
    template <class TM>
    std::shared_ptr<TM> GetWidgetArgs() const {
        for (const auto& record : m_widgetArgs)
            if (auto typed = std::dynamic_pointer_cast<TM>(record)) return typed;
        return nullptr;
    }
    /// GetWidgetArgs<TM>(), or a new TM appended to the list; filling the same level twice updates the
    /// record instead of adding a second one.
    template <class TM>
    std::shared_ptr<TM> GetOrCreateWidgetArgs() {
        if (auto found = GetWidgetArgs<TM>()) return found;
        auto created = std::make_shared<TM>();
        m_widgetArgs.push_back(created);
        return created;
    }

private:
    WidgetArgsList m_widgetArgs;
};

class SessionArgs final : public SessionRecord<::Modules::Core::Modules::Scripts::Base::BaseModule::AbstractArgs> {
public:
    static void Describe(engine::TypeBuilder<SessionArgs>& t);
};

using SessionArgsPtr = std::shared_ptr<SessionArgs>;

}  // namespace Korvo::GameCore::Gameplay
