#include "publisher/host/CallActivity.h"

#include "engine/data/Preferences.h"
#include "engine/platform/ApplicationState.h"
#include "publisher/bridge/AndroidBridge.h"

namespace ZORIDE {

bool CallActivity::IsEditor() const { return m_application.IsEditor(); }

bool CallActivity::DebugVideo() const { return m_preferences.Store().GetInt(kDebugVideoKey, 0) != 0; }

bool CallActivity::IsPingCe() const {
    return !IsEditor() && Zv::AndroidBridge::CallActivity<bool>(m_singletons, "IsPingCe");
}

bool CallActivity::DebugMenu() const {
    return IsEditor() || Zv::AndroidBridge::CallActivity<bool>(m_singletons, "ISDEBGMENU");
}

std::string CallActivity::DebugVersions() const {
    if (IsEditor()) return kEditorVersions;
    return Zv::AndroidBridge::CallActivity<std::string>(m_singletons, "DebugVersions");
}

std::string CallActivity::GetEmial() const {
    if (IsEditor()) return kEditorEmail;
    return Zv::AndroidBridge::CallActivity<std::string>(m_singletons, "GETEMIAL");
}

bool CallActivity::GetDrivingAd() const {
    return IsEditor() || Zv::AndroidBridge::CallActivity<bool>(m_singletons, "GETDRIVINGAD");
}

bool CallActivity::IsAdDebug() const { return (DebugMenu() && DebugVideo()) || IsPingCe(); }

bool CallActivity::GetDebug() const { return DebugMenu() && DebugVideo(); }

}  // namespace ZORIDE
