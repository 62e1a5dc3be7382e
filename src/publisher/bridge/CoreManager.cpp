/*
 * Passes configuration, exit, more-games and quit requests from three scene managers to platform
 * objects, which turn each into a named AndroidBridge call. The platform objects come from
 * MonoSingleton's set-up, where the tag must match the table: "PayManager" loses "Manager" and
 * leaves "Pay". Until then mInterface is empty, and the managers do nothing or answer false or an
 * empty string. One path runs the other way: the host's message reaches GetGameConfigCallBack,
 * which hands the outcome to the stored callback.
 */
#include "publisher/bridge/CoreManager.h"

#include "engine/platform/HostBridge.h"
#include "publisher/bridge/AndroidBridge.h"

namespace Zv {

void CoreAndroid::InitGameConfig(int value) { AndroidBridge::Call(m_runtime, "initGameConfig", {value}); }

std::string CoreAndroid::GetConfigValue(const std::string& key) {
    return AndroidBridge::Call<std::string>(m_runtime, "getConfigValue", {key});
}

void CoreAndroid::OpenPrivacyPolicy() { AndroidBridge::Call(m_runtime, "openPrivacyPolicy"); }

void CoreAndroid::OpenUserAgreementByWeb() { AndroidBridge::Call(m_runtime, "openUserAgreementByWeb"); }

void CoreManager::Describe(engine::TypeBuilder<CoreManager>& t) {
    t.Name("Zv.CoreManager").Base<engine::Component>();
    // The text is the name the host's message must carry, so it has to stay in step with the host
    // if the method is renamed.
    engine::HostMessageMethods::Add(t, "GetGameConfigCallBack", &CoreManager::GetGameConfigCallBack);
}

void CoreManager::InitGameConfig(int value) {
    if (mInterface) mInterface->InitGameConfig(value);
}

std::string CoreManager::GetConfigValue(const std::string& key) {
    return mInterface ? mInterface->GetConfigValue(key) : std::string();
}

void CoreManager::OpenPrivacyPolicy() {
    if (mInterface) mInterface->OpenPrivacyPolicy();
}

void CoreManager::OpenUserAgreementByWeb() {
    if (mInterface) mInterface->OpenUserAgreementByWeb();
}

void CoreManager::GetGameConfigCallBack(const std::string& param) {
    // An answer with no callback waiting is dropped, not kept, so the callback has to be stored
    // before the answer arrives.
    if (!getGameConfigCallFun) return;
    // Cleared before it runs: a second answer finds nothing, and the callback may store a new one.
    GameConfigCallback callback = std::move(getGameConfigCallFun);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly for
    // the check above to hold.
    getGameConfigCallFun = nullptr;
    // The match is exact: "0" gives true, while "1", "00" or an empty payload gives false.
    callback(param == "0");
}

bool PayAndroid::IsSupportExit() { return AndroidBridge::Call<bool>(m_runtime, "isSupportExit"); }
void PayAndroid::OpenExitGame() { AndroidBridge::Call(m_runtime, "openExitGame"); }
bool PayAndroid::IsMoreGameBtn() { return AndroidBridge::Call<bool>(m_runtime, "isMoreGameBtn"); }
void PayAndroid::OpenMoreGame() { AndroidBridge::Call(m_runtime, "openMoreGame"); }

void PayManager::Describe(engine::TypeBuilder<PayManager>& t) { t.Name("Zv.PayManager").Base<engine::Component>(); }

// The null test comes first, so a manager without a platform object reports no exit support.
bool PayManager::IsSupportExit() { return mInterface && mInterface->IsSupportExit(); }

void PayManager::OpenExitGame() {
    if (mInterface) mInterface->OpenExitGame();
}

bool PayManager::IsMoreGameBtn() { return mInterface && mInterface->IsMoreGameBtn(); }

void PayManager::OpenMoreGame() {
    if (mInterface) mInterface->OpenMoreGame();
}

void ToolAndroid::ApplicationExit() { AndroidBridge::Call(m_runtime, "applicationExit"); }

void ToolManager::Describe(engine::TypeBuilder<ToolManager>& t) { t.Name("Zv.ToolManager").Base<engine::Component>(); }

void ToolManager::ApplicationExit() {
    if (mInterface) mInterface->ApplicationExit();
}

}  // namespace Zv
