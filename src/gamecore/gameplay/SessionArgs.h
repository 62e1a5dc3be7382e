#pragma once
// The running level's outcome, carried from the game flow to the result screens: win or loss, the restarts
// left at a loss, and the widget data records the level and the result-data filler put together.
#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"
#include "modules/base/BaseModule.h"

namespace Korvo::GameCore::Gameplay {

class SessionArgs final : public ::Modules::Core::Modules::Scripts::Base::BaseModule::AbstractArgs {
public:
    using WidgetArgsList = std::vector<std::shared_ptr<Korvo::Core::UI::UIPanelData>>;

    bool IsWin = false;
    /// Restarts left when the level was lost; 0 on a win.
    int RestartsCount = 0;

    /// The records in insertion order (the list itself, not a copy).
    const WidgetArgsList& WidgetArgs() const { return m_widgetArgs; }
    /// Not won, no restarts, no records.
    void Clear();
    /// The first record that is an instance of `targetType` (its class or a class derived from it); null
    /// when none is.
    std::shared_ptr<Korvo::Core::UI::UIPanelData> GetWidgetArgs(const engine::TypeInfo& targetType) const;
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

    static void Describe(engine::TypeBuilder<SessionArgs>& t);

private:
    WidgetArgsList m_widgetArgs;
};

using SessionArgsPtr = std::shared_ptr<SessionArgs>;

}  // namespace Korvo::GameCore::Gameplay
