/*
 * Registers the base flight time and ease under string names, leaving derived fly-ins to describe
 * only their own fields.
 */
#include "modules/ui/fly/FlyItemLogic.h"

namespace Modules::Core::Modules::Scripts::UI::Fly {

void FlyItemLogic::Describe(engine::TypeBuilder<FlyItemLogic>& t) {
    t.Name("Modules.Core.Modules.Scripts.UI.Fly.FlyItemLogic");
    t.Field("m_flyTime", &FlyItemLogic::m_flyTime);
    t.Field("m_animType", &FlyItemLogic::m_animType);
}

}  // namespace Modules::Core::Modules::Scripts::UI::Fly
