/*
 * Runs the state machine for the content of one level. Load queues its callback, StartLoad finds
 * the id in the content table and asks the catalogue, and Finish stores the result, sets the state
 * and empties the queue through Call. A failed load empties the queue as well and returns to None,
 * from where a new load can start.
 */
#include "gamecore/levels/LevelResourceLoader.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "framework/catalogue/AssetsProvider.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfigAssets.h"

namespace Korvo::GameCore::Gameplay {

namespace {
// How often a load that meets an unload in progress looks again (real time).
constexpr float kUnloadPollSeconds = 0.1f;
}  // namespace

LevelResourceLoader::~LevelResourceLoader() = default;

void LevelResourceLoader::Describe(engine::TypeBuilder<LevelResourceLoader>& t) {
    t.Name("Korvo.GameCore.Gameplay.LevelResourceLoader");
    t.Inject(&LevelResourceLoader::GameConfig);
    t.Inject(&LevelResourceLoader::m_assets);
    t.Inject(&LevelResourceLoader::m_runtime);
}

void LevelResourceLoader::SetState(State state) {
    // The two properties are set together here; setting m_curState elsewhere would let IsLoaded
    // drift away from it.
    m_curState.SetValue(state);
    m_isLoaded.SetValue(state == State::Loaded);
}

void LevelResourceLoader::SubscribeLoaded(Callback callback) {
    if (callback) m_loadCallbacks.push_back(std::move(callback));
    if (m_curState.Value() == State::Loaded) Call();
}

void LevelResourceLoader::Call() {
    // Callbacks may call back into this loader, so the queue is moved out first and they can add
    // entries without disturbing the loop.
    std::vector<Callback> callbacks = std::move(m_loadCallbacks);
    m_loadCallbacks.clear();
    engine::LifetimeGuard alive(this);
    for (Callback& callback : callbacks) {
        // A callback may release the last reference to this loader; the remaining callbacks are
        // then dropped.
        if (!alive.Alive()) return;
        callback(*this);
    }
}

void LevelResourceLoader::Load(Callback callback) {
    if (callback) SubscribeLoaded(std::move(callback));
    if (m_curState.Value() == State::Loaded) return;
    if (m_curState.Value() == State::Unloading) {
        if (m_runtime) m_runtime->Tasks().Start(WaitForUnload(), this);
        return;
    }
    StartLoad();
}

engine::Routine LevelResourceLoader::WaitForUnload() {
    while (m_curState.Value() == State::Unloading) co_await engine::WaitRealSeconds{kUnloadPollSeconds};
    // Several waiting loads each run this routine, so one that wakes later can find the content
    // already loaded by another.
    if (m_curState.Value() == State::Loaded) {
        Call();
        co_return;
    }
    StartLoad();
}

void LevelResourceLoader::StartLoad() {
    // The callbacks of later callers are in the queue already, so the load in flight serves them
    // too.
    if (m_curState.Value() == State::Loading) return;
    SetState(State::Loading);
    // A reference once found survives a failed catalogue load, so the next try skips the table;
    // only Unload clears it.
    if (!m_hasTarget) {
        const Configs::LevelsConfigAssets* table = GameConfig ? GameConfig->LevelsConfigAssets() : nullptr;
        const engine::AssetRef<engine::Asset>* ref = table ? table->GetLevel(m_id) : nullptr;
        if (!ref || !ref->IsValid() || !m_assets) {
            engine::log::Error("LevelResourceLoader: no level content is named '" + m_id + "'" +
                               (table ? "" : " (GameCoreConfig names no content table)") + "; nothing is loaded.");
            Finish(nullptr);
            return;
        }
        m_targetLoadingAsset = *ref;
        m_hasTarget = true;
    }
    auto load = m_assets->Catalogue().LoadAsync<engine::Asset>(m_targetLoadingAsset.Key());
    load->OnCompleted([this](engine::AssetLoad<engine::Asset>& op) { Finish(op.Succeeded() ? op.Result() : nullptr); },
                      this);
}

void LevelResourceLoader::Finish(engine::Asset* asset) {
    m_asset = asset;
    if (!asset) {
        // A load that found nothing ends the wait of its callers instead of leaving them waiting for ever; the
        // next load tries again.
        SetState(State::None);
    } else if (m_curState.Value() == State::Loading) {
        SetState(State::Loaded);
    }
    Call();
}

void LevelResourceLoader::Unload(Callback callback) {
    if (m_curState.Value() == State::Loading) {
        // A load in flight is not cancelled. The unload queues behind the callbacks already
        // waiting and runs when Finish calls them, after a failed load too.
        SubscribeLoaded([callback = std::move(callback)](LevelResourceLoader& self) { self.Unload(callback); });
        return;
    }
    SetState(State::Unloading);
    m_asset = nullptr;
    // The catalogue keeps what it loaded for the run; letting go is forgetting the reference.
    m_targetLoadingAsset = {};
    m_hasTarget = false;
    SetState(State::None);
    // The state is None again by now, so the callback may start a new load.
    if (callback) callback(*this);
}

}  // namespace Korvo::GameCore::Gameplay
