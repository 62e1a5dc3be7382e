/*
 * Probes the host at creation for a bridge class and an activity, then forwards named calls to the
 * engine's HostBridge. The static Call goes through Instance, which builds the bridge on demand,
 * and on to CallFun, which asks Route() where to send. The typed Get specialisations differ only
 * in which HostBridge call fetches the result.
 */
#include "publisher/bridge/AndroidBridge.h"

#include "engine/core/Log.h"

namespace Zv {

bool AndroidBridge::OnSingletonInit() {
    engine::HostBridge& host = Rt().Get<engine::HostBridge>();
    // The host names its bridge class com.dulcora.game.AndroidBridge, or androidx.appcompat.app.nat.vm.AB in
    // builds that hide it; the engine's bridge stands for both.
    androidBridgeClass = host.HasBridgeClass();
    // Not fatal: Route() then picks Activity, so calls still have a target.
    if (!androidBridgeClass)
        engine::log::Warning("AndroidBridge:OnsingletonInit can't find 'androidx.appcompat.app.nat.vm.AB'");
    curActivity = host.HasActivity();
    if (!curActivity) {
        engine::log::Error("AndroidManger curActivity is null !");
        // False makes CreateSingleton drop this object, so a bridge handed out by Instance had an
        // activity when it was made, and the next call probes again.
        return false;
    }
    return true;
}

void AndroidBridge::CallFun(const std::string& funName, Args args) {
    Rt().Get<engine::HostBridge>().CallVoid(Route(), funName, std::move(args));
}

void AndroidBridge::CallActivityFun(const std::string& funName, Args args) {
    if (!curActivity) return;
    Rt().Get<engine::HostBridge>().CallVoid(engine::HostRoute::Activity, funName, std::move(args));
}

void AndroidBridge::Call(engine::Runtime& runtime, const std::string& funName, Args args) {
    // Null after a failed creation: the call is lost, not queued.
    if (AndroidBridge* bridge = Instance(runtime)) bridge->CallFun(funName, std::move(args));
}

// Get has no general body: only bool, int and std::string are defined, so another result type
// fails at link time.
template <>
bool AndroidBridge::Get<bool>(engine::HostRoute route, const std::string& funName, Args args) {
    return Rt().Get<engine::HostBridge>().CallBool(route, funName, std::move(args));
}

template <>
int AndroidBridge::Get<int>(engine::HostRoute route, const std::string& funName, Args args) {
    return Rt().Get<engine::HostBridge>().CallInt(route, funName, std::move(args));
}

template <>
std::string AndroidBridge::Get<std::string>(engine::HostRoute route, const std::string& funName, Args args) {
    return Rt().Get<engine::HostBridge>().CallString(route, funName, std::move(args));
}

}  // namespace Zv
