#pragma once
// A host application that tests script: fixed answers or handlers per method, failures on demand, and
// messages posted back when the test says so. Unscripted calls answer the asked type's default (nothing,
// false, 0, ""). It is the bridge's host until a run sets another.
//
//   auto& host = *bridge.HostAs<ScriptedHost>();
//   host.SetAnswer("isAdReady", true);
//   host.On("openAd", [&](const HostCall& c, std::string&) { opened.push_back(*c.Arg<std::string>(0)); return HostValue{}; });
//   host.Post("ADManager", "VideoCallBack", R"({"adName":"skin","adResult":0})");
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/HostBridge.h"

namespace engine {

class ScriptedHost final : public IHostApplication {
public:
    /// Answers a call, or fails it (std::nullopt with the reason in `error`).
    using Handler = std::function<std::optional<HostValue>(const HostCall& call, std::string& error)>;

    std::string_view Name() const override { return "scripted host"; }
    /// Both default to true.
    bool HasBridgeClass() const override { return m_hasBridgeClass; }
    bool HasActivity() const override { return m_hasActivity; }
    void SetHasBridgeClass(bool has) { m_hasBridgeClass = has; }
    void SetHasActivity(bool has) { m_hasActivity = has; }

    /// `method` (on either route) answers `value` from now on; replaces an earlier script of it.
    void SetAnswer(const std::string& method, HostValue value);
    /// `method` is answered by `handler` from now on.
    void On(const std::string& method, Handler handler);
    /// `method` fails with `error` from now on.
    void Fail(const std::string& method, std::string error);
    /// Forgets the script of `method`: it answers the default again.
    void Forget(const std::string& method) { m_handlers.erase(method); }

    /// Posts a message through the bridge this host is attached to (nothing before it is attached).
    void Post(std::string object, std::string operation, std::string payload);

    std::optional<HostValue> Answer(const HostCall& call, std::string& error) override;
    void Attach(HostBridge& bridge) override { m_bridge = &bridge; }

private:
    std::map<std::string, Handler, std::less<>> m_handlers;
    HostBridge* m_bridge = nullptr;
    bool m_hasBridgeClass = true;
    bool m_hasActivity = true;
};

}  // namespace engine
