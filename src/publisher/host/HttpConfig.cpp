#include "publisher/host/HttpConfig.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationState.h"
#include "engine/scene/SceneWorld.h"
#include "publisher/bridge/CoreManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Publisher {

void HttpConfig::Describe(engine::TypeBuilder<HttpConfig>& t) {
    t.Name("HttpConfig").Base<engine::Component>();
    t.Inject(&HttpConfig::m_instances);
    t.Inject(&HttpConfig::m_singletons);
    t.Inject(&HttpConfig::m_application);
}

HttpConfig* HttpConfig::Instance(const StaticInstances& instances) { return StaticInstance<HttpConfig>::Get(instances); }

void HttpConfig::Awake() {
    if (m_instances.Get()) StaticInstance<HttpConfig>::Set(*m_instances.Get(), this);
    World().DontDestroyOnLoad(&Object());
}

void HttpConfig::Start() {
    engine::log::Info("CoreADManager获取广告配置数据");
    Zv::CoreManager* core = m_singletons.Get() ? Zv::CoreManager::Instance(*m_singletons.Get()) : nullptr;
    if (!core) return;
    engine::Handle<HttpConfig> self(this);
    core->getGameConfigCallFun = [self](bool ok) {
        if (HttpConfig* config = self.Get()) config->OnGameConfig(ok);
    };
    core->InitGameConfig(1);
}

void HttpConfig::OnGameConfig(bool ok) {
    Zv::CoreManager* core = m_singletons.Get() ? Zv::CoreManager::Instance(*m_singletons.Get()) : nullptr;
    if (!core) return;
    engine::log::Info(engine::Format("CoreADManager,result: {0},hthd:{1}", ok, core->GetConfigValue("hthd")));
    if (!ok) return;
    if (m_application && m_application->IsEditor()) {
        m_hthd = kDefaultHthd;
        return;
    }
    int value = 0;
    if (engine::ParseInt(core->GetConfigValue("hthd"), value)) m_hthd = value;
}

}  // namespace Publisher
