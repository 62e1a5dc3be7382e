/*
 * Asks the bridge's CoreManager for the host configuration and keeps one number from the answer.
 * Awake registers the component as the shared instance and keeps it across scene loads; Start
 * installs the callback and sends the request; OnGameConfig takes the answer.
 */
#include "publisher/host/HttpConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationState.h"
#include "engine/scene/SceneWorld.h"
#include "publisher/bridge/CoreManager.h"
#include "publisher/tool/StaticInstance.h"

namespace Publisher {

void HttpConfig::Describe(engine::TypeBuilder<HttpConfig>& t) { t.Name("HttpConfig").Base<engine::Component>(); }

HttpConfig* HttpConfig::Instance(engine::Runtime& runtime) { return StaticInstance<HttpConfig>::Get(runtime); }

void HttpConfig::Awake() {
    StaticInstance<HttpConfig>::Set(Rt(), this);
    World().DontDestroyOnLoad(&Object());
}

void HttpConfig::Start() {
    engine::log::Info("CoreADManager获取广告配置数据");
    Zv::CoreManager* core = Zv::CoreManager::Instance(Rt());
    if (!core) return;
    // The callback stays with the manager and may outlive this component, so it holds a handle and
    // does nothing once the component is gone.
    engine::Handle<HttpConfig> self(this);
    core->getGameConfigCallFun = [self](bool ok) {
        if (HttpConfig* config = self.Get()) config->OnGameConfig(ok);
    };
    core->InitGameConfig(1);
}

void HttpConfig::OnGameConfig(bool ok) {
    Zv::CoreManager* core = Zv::CoreManager::Instance(Rt());
    if (!core) return;
    engine::log::Info(engine::Format("CoreADManager,result: {0},hthd:{1}", ok, core->GetConfigValue("hthd")));
    if (!ok) return;
    if (Rt().Get<engine::ApplicationState>().IsEditor()) {
        m_hthd = kDefaultHthd;
        return;
    }
    int value = 0;
    // Parsed into a local first: "12" sets 12, while text that is no number leaves the earlier
    // value standing.
    if (engine::ParseInt(core->GetConfigValue("hthd"), value)) m_hthd = value;
}

}  // namespace Publisher
