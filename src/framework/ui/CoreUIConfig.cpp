/*
 * Gives the type registry the config's content name and its one field that content can set.
 */
#include "framework/ui/CoreUIConfig.h"

namespace Korvo::Core::UI {

void CoreUIConfig::Describe(engine::TypeBuilder<CoreUIConfig>& t) {
    t.Name("Korvo.Core.UI.CoreUIConfig");
    t.Field("NotificationLifeTimeSeconds", &CoreUIConfig::NotificationLifeTimeSeconds);
}

}  // namespace Korvo::Core::UI
