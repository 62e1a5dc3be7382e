#include "publisher/bridge/AndroidBridge.h"

#include "engine/core/Log.h"

namespace Zv {

void AndroidBridge::Describe(engine::TypeBuilder<AndroidBridge>& t) {
    t.Name("Zv.AndroidBridge");
    t.Inject(&AndroidBridge::m_host);
}

bool AndroidBridge::OnSingletonInit() {
    if (!m_host) return false;  // not injected: the container said why
    engine::HostBridge& host = *m_host;
    // The host names its bridge class com.dulcora.game.AndroidBridge, or androidx.appcompat.app.nat.vm.AB in
    // builds that hide it; the engine's bridge stands for both.
    androidBridgeClass = host.HasBridgeClass();
    if (!androidBridgeClass)
        engine::log::Warning("AndroidBridge:OnsingletonInit can't find 'androidx.appcompat.app.nat.vm.AB'");
    curActivity = host.HasActivity();
    if (!curActivity) {
        engine::log::Error("AndroidManger curActivity is null !");
        return false;
    }
    return true;
}

void AndroidBridge::CallFun(const std::string& funName, Args args) {
    m_host->CallVoid(Route(), funName, std::move(args));
}

void AndroidBridge::CallActivityFun(const std::string& funName, Args args) {
    if (!curActivity) return;
    m_host->CallVoid(engine::HostRoute::Activity, funName, std::move(args));
}

void AndroidBridge::Call(Extend::Singletons& singletons, const std::string& funName, Args args) {
    if (AndroidBridge* bridge = Instance(singletons)) bridge->CallFun(funName, std::move(args));
}

template <>
bool AndroidBridge::Get<bool>(engine::HostRoute route, const std::string& funName, Args args) {
    return m_host->CallBool(route, funName, std::move(args));
}

template <>
int AndroidBridge::Get<int>(engine::HostRoute route, const std::string& funName, Args args) {
    return m_host->CallInt(route, funName, std::move(args));
}

template <>
std::string AndroidBridge::Get<std::string>(engine::HostRoute route, const std::string& funName, Args args) {
    return m_host->CallString(route, funName, std::move(args));
}

}  // namespace Zv
