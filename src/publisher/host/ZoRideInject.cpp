/*
 * Gives publisher code a way to the injected user model's coin count. Awake registers the
 * component as the shared instance and keeps it across scene loads, so Instance finds it from
 * other scenes. SetCoin and the test key in Update both change the count and save right after.
 */
#include "publisher/host/ZoRideInject.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneWorld.h"
#include "modules/model/user/User.h"
#include "publisher/host/CallActivity.h"
#include "publisher/tool/StaticInstance.h"

namespace Publisher {

ZoRideInject::ZoRideInject() { SetTicks(engine::kTickUpdate); }

void ZoRideInject::Describe(engine::TypeBuilder<ZoRideInject>& t) {
    t.Name("ZoRideInject").Base<engine::Component>();
    t.Inject(&ZoRideInject::m_user);
}

ZoRideInject* ZoRideInject::Instance(engine::Runtime& runtime) { return StaticInstance<ZoRideInject>::Get(runtime); }

void ZoRideInject::Awake() {
    StaticInstance<ZoRideInject>::Set(Rt(), this);
    World().DontDestroyOnLoad(&Object());
}

void ZoRideInject::SetCoin(int value) {
    engine::log::Info("SetCoin：" + std::to_string(value));
    if (!m_user) {
        engine::log::Error("ERROR: ZoRideInject: SetCoin: m_user is NULL! " + std::to_string(value) + " coins are not added.");
        return;
    }
    // The value is an increment, not a new total: with 100 coins, SetCoin(20) leaves 120.
    m_user->SetCoinsCount(m_user->CoinsCount() + value);
    m_user->Save();
}

void ZoRideInject::Update() {
    // The flag is asked only when the key goes down, never every frame.
    if (!Rt().Get<engine::Input>().GetKeyDown('f')) return;
    // Asked after the key test because DebugMenu calls the host activity outside the editor.
    if (!ZORIDE::CallActivity::DebugMenu(Rt())) return;
    if (!m_user) return;
    m_user->SetCoinsCount(m_user->CoinsCount() + kTestKeyCoins);
    m_user->Save();
}

}  // namespace Publisher
