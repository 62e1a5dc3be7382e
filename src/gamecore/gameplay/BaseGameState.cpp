/*
 * Gives the game states their shared link to the hub, the player's record, the level list and the
 * level loader. SubscribeHub and UnsubscribeHub form a pair around a state's active time and share
 * the four stored tokens. Preloading and showing follow one path: take the target id from
 * UserExtension, ask the loader, try the list's first sub-level once if that fails, then call
 * done. ApplyLevelParams writes a level's starting values to the saved record and to the graph's
 * ints.
 */
#include "gamecore/gameplay/BaseGameState.h"

#include "engine/core/Log.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/config/UserExtension.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelLoader.h"
#include "modules/model/user/User.h"

namespace Korvo::GameCore::Gameplay::States {

namespace {
using Names = Constants::GameState;  // the graph's parameter names (GameState is also a member)
using UserModel = ::Modules::Core::Modules::Scripts::Model::User::UserModel;
}  // namespace

BaseGameState::~BaseGameState() = default;

void BaseGameState::Describe(engine::TypeBuilder<BaseGameState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.BaseGameState").Base<GraphState>();
    t.Inject(&BaseGameState::m_levelExit);
    t.Inject(&BaseGameState::m_stateComplete);
    t.Inject(&BaseGameState::LevelResult);
    t.Inject(&BaseGameState::GameState);
    t.Inject(&BaseGameState::GameConfig);
    t.Inject(&BaseGameState::GameCoreDataModel);
    t.Inject(&BaseGameState::LevelLoader);
    t.Inject(&BaseGameState::User);
    t.Inject(&BaseGameState::GameStateListener);
}

// The virtual reactions, so an override is what the hub reaches. Owned by this state: a state freed with its
// animator is never called.
void BaseGameState::SubscribeHub() {
    if (m_stateComplete) m_stateCompleteToken = m_stateComplete->OnStateCompleteEvent().Add([this] { OnStateComplete(); }, this);
    if (LevelResult) {
        m_levelCompleteToken = LevelResult->OnLevelCompleteEvent().Add([this] { OnLevelComplete(); }, this);
        m_levelRestartToken = LevelResult->OnLevelRestartEvent().Add([this] { OnLevelRestart(); }, this);
    }
    if (m_levelExit) m_returnToMenuToken = m_levelExit->OnReturnToMenuEvent().Add([this] { OnReturnToMenu(); }, this);
}

void BaseGameState::ReportEnter() {
    if (GameStateListener) GameStateListener->OnStateEnter(*this);
}

void BaseGameState::ReportExit() {
    if (GameStateListener) GameStateListener->OnStateExit(*this);
}

// Each removal needs the token its Add returned, so the tokens are cleared only after the last
// one. Skipping this would leave an inactive state reacting to the hub and subscribed twice after
// its next enter.
void BaseGameState::UnsubscribeHub() {
    if (m_levelExit) m_levelExit->OnReturnToMenuEvent().Remove(m_returnToMenuToken);
    if (LevelResult) {
        LevelResult->OnLevelRestartEvent().Remove(m_levelRestartToken);
        LevelResult->OnLevelCompleteEvent().Remove(m_levelCompleteToken);
    }
    if (m_stateComplete) m_stateComplete->OnStateCompleteEvent().Remove(m_stateCompleteToken);
    m_stateCompleteToken = m_levelCompleteToken = m_levelRestartToken = m_returnToMenuToken = 0;
}

// Null covers both a missing user and a user without a record, so a non-null result also proves
// that User is set.
UserModel* BaseGameState::Profile() const { return User ? User->Data() : nullptr; }

int BaseGameState::SubLevelCount(int levelIndex) const {
    const Configs::LevelsConfig* levels = GameConfig ? GameConfig->LevelsConfig() : nullptr;
    return levels ? static_cast<int>(levels->GetLevelConfig(levelIndex).SubLevels.size()) : 0;
}

std::string BaseGameState::FirstSubLevelOf(int levelIndex) const {
    const Configs::LevelsConfig* levels = GameConfig ? GameConfig->LevelsConfig() : nullptr;
    if (!levels) return {};
    const Configs::LevelEntry& entry = levels->GetLevelConfig(levelIndex);
    return entry.SubLevels.empty() ? std::string() : entry.SubLevels.front();
}

std::string BaseGameState::TargetLevelId() const {
    if (!User || !GameConfig) return {};
    return Extensions::UserExtension::GetTargetLevelId(*User, *GameConfig);
}

// With no loader, done runs at once, before this call returns; otherwise it runs from the loader's
// callback.
void BaseGameState::PreloadTargetLevel(std::function<void()> done) {
    Gameplay::LevelLoader* loader = Loader();
    if (!loader) {
        engine::log::Error("BaseGameState: there is no level loader; nothing is preloaded.");
        if (done) done();
        return;
    }
    const std::string id = TargetLevelId();
    loader->Load(id, Guarded([this, id, done](LevelResourceLoader& loaded) {
        const std::string first = GameConfig ? Extensions::UserExtension::GetFirstLevelId(*GameConfig) : std::string();
        // The loader is fetched again because the game scene that owns it may have gone while the
        // load was pending.
        Gameplay::LevelLoader* loader = Loader();
        // The fallback is skipped when the asset is there, when the list has no first sub-level,
        // when that is the id that just failed, or when the loader is gone. In each case done
        // still follows.
        if (loaded.Asset() || first.empty() || first == id || !loader) {
            if (done) done();
            return;
        }
        engine::log::Warning("BaseGameState: level '" + id + "' cannot be loaded; the first sub-level '" + first +
                             "' is preloaded instead.");
        // This second load is the last attempt: done is called whether or not it brought an asset.
        loader->Load(first, Guarded([done](LevelResourceLoader&) {
            if (done) done();
        }));
    }));
}

void BaseGameState::ShowTargetLevel(ShowCallback done) { ShowWithFallback(TargetLevelId(), std::move(done)); }

// At most two ids are tried. If "b" fails and the list starts with "a", then "a" is shown; if "a"
// itself was the target, done gets null right after the first failure.
void BaseGameState::ShowWithFallback(const std::string& id, ShowCallback done) {
    Gameplay::LevelLoader* loader = Loader();
    if (!loader) {
        engine::log::Error("BaseGameState: there is no level loader; no level is shown.");
        if (done) done(nullptr);
        return;
    }
    loader->Show(id, Guarded([this, id, done](LevelInfo* level) {
        const std::string first = GameConfig ? Extensions::UserExtension::GetFirstLevelId(*GameConfig) : std::string();
        Gameplay::LevelLoader* loader = Loader();
        if (level || first.empty() || first == id || !loader) {
            // The condition above also holds on success, so the error is logged only when there is
            // no level.
            if (!level) engine::log::Error("BaseGameState: no level could be shown for '" + id + "'.");
            if (done) done(level);
            return;
        }
        engine::log::Warning("BaseGameState: level '" + id + "' cannot be shown; the first sub-level '" + first +
                             "' is shown instead.");
        loader->Show(first, Guarded([first, done](LevelInfo* shown) {
            if (!shown) engine::log::Error("BaseGameState: no level could be shown for '" + first + "'.");
            if (done) done(shown);
        }));
    }));
}

// For index 4 with three sub-levels this stores level number 5 and sub-level 0, and sets
// "sublevels" to 3. Without a record that int keeps its old value, while "restarts" is set either
// way.
void BaseGameState::ApplyLevelParams() {
    if (UserModel* profile = Profile()) {
        profile->CurrentLevelNumber = profile->CurrentLevelIndex().Value() + 1;
        profile->CurrentSubLevel().SetValue(0);
        // The save comes after both writes so that the stored record already points to the start
        // of the level.
        User->Save();
        SetInteger(Names::Parameters::SubLevels, SubLevelCount(profile->CurrentLevelIndex().Value()));
    }
    SetInteger(Names::Parameters::Restarts, GameConfig ? GameConfig->Restarts : 0);
}

// Both flags are the caller's own and go by reference, so each state must keep them between calls
// for the trigger to be set just once.
void BaseGameState::TriggerToMenuOnce(bool& isSetTriggerToMenu, bool& isMuted, float previousAudioVolume) {
    TriggerOnce(Names::ToMenu, isSetTriggerToMenu, isMuted, previousAudioVolume);
}

}  // namespace Korvo::GameCore::Gameplay::States
