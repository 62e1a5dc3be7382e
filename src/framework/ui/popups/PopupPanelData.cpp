/*
 * Sets a notification's life time, which starts as the default of a fresh CoreUIConfig and keeps
 * it when the config is null.
 */
#include "framework/ui/popups/PopupPanelData.h"

#include "engine/core/Log.h"
#include "framework/ui/CoreUIConfig.h"

NotificationPopupPanelData::NotificationPopupPanelData(const ::Korvo::Core::UI::CoreUIConfig* config)
    : m_lifeTime(::Korvo::Core::UI::CoreUIConfig{}.NotificationLifeTimeSeconds) {
    if (config)
        m_lifeTime = config->NotificationLifeTimeSeconds;
    else
        engine::log::Error("ERROR: NotificationPopupPanelData: CoreUIConfig is NULL!");
}
