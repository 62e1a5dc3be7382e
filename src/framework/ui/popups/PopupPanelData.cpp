#include "framework/ui/popups/PopupPanelData.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "framework/ui/CoreUIConfig.h"

NotificationPopupPanelData::NotificationPopupPanelData(engine::Runtime& runtime)
    : m_lifeTime(::Korvo::Core::UI::CoreUIConfig{}.NotificationLifeTimeSeconds) {
    auto* config = runtime.Get<engine::ProjectContext>().GetContainer().TryResolve<::Korvo::Core::UI::CoreUIConfig>();
    if (config)
        m_lifeTime = config->NotificationLifeTimeSeconds;
    else
        engine::log::Error("ERROR: NotificationPopupPanelData: CoreUIConfig is NULL!");
}
