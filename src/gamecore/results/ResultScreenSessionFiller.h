#pragma once
// Fills the result screens' share of a finished level's SessionArgs when the SessionArgs signal fires: the
// title and level-number records when the level added none, and the coin-multiplier offer. It subscribes when
// the game-core container is built, so it runs before the level's own filling (which sets the coins earned).
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "gamecore/gameplay/SessionArgs.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Korvo::ResultScreen {

namespace Configs {
class LevelMultipliersConfig;
}
namespace DataModel {
class ResultScreenData;
}

class ResultScreenSessionFiller final : public engine::TrackedObject {
public:
    /// Injection method: subscribes OnSessionArgsFill to the SessionArgs signal.
    void Init();
    virtual void OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args);

    static void Describe(engine::TypeBuilder<ResultScreenSessionFiller>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;  // injected
    engine::SignalBus* Signals = nullptr;                                  // injected
    DataModel::ResultScreenData* ResultScreenData = nullptr;               // injected
    Configs::LevelMultipliersConfig* LevelMultipliersConfig = nullptr;     // injected
    engine::SignalToken m_subscription;
};

}  // namespace Korvo::ResultScreen
