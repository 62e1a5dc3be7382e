/*
 * Describes the session record's type and searches widget records for the first one, in list
 * order, that matches a class exactly or derives from it.
 */
#include "gamecore/gameplay/SessionArgs.h"

#include <typeindex>

namespace Korvo::GameCore::Gameplay {

void SessionArgs::Describe(engine::TypeBuilder<SessionArgs>& t) {
    t.Name("Korvo.GameCore.Gameplay.SessionArgs").Base<::Modules::Core::Modules::Scripts::Base::BaseModule::AbstractArgs>();
}

std::shared_ptr<Korvo::Core::UI::UIPanelData> FindWidgetArgs(const WidgetArgsList& records,
                                                             const engine::TypeInfo& targetType) {
    for (const auto& record : records) {
        // Applying typeid to a dereferenced null pointer would throw.
        if (!record) continue;
        const std::type_index runtime(typeid(*record));
        // An exact match needs no registry entry; only the derived-class test below does.
        if (runtime == targetType.TypeIndex()) return record;
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(runtime);
        if (type && type->IsA(targetType)) return record;
    }
    return nullptr;
}

}  // namespace Korvo::GameCore::Gameplay
