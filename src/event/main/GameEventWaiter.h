#pragma once
// The game event's start-up waiter: after the country look-up and the player's fighter, it starts the countdown
// to the current event window once. It never holds start-up back: every road ends in Complete(true).
#include "framework/waiters/AbstractWaiter.h"

namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}

namespace Korvo::Modules::GameEvent::Main {

/// Made by the container (bound as an IWaiter by the event's installer), which injects the config and the model.
class GameEventWaiter final : public Korvo::Core::Platform::Waiters::AbstractWaiter {
public:
    static constexpr int kOrder = -30;

    int Order() const override { return kOrder; }

    static void Describe(engine::TypeBuilder<GameEventWaiter>& t);

protected:
    /// Loads the event record again (the stored one replaces the record), takes the current window and, when
    /// there is one whose countdown has not started, marks it started with EventStartDateTime = now (local) +
    /// its countdown, and saves.
    void Execute() override;

private:
    Configs::GameEventConfig* m_gameEventConfig = nullptr;        // injected
    Data::GameEventDataModel* m_gameEventDataModel = nullptr;     // injected
};

}  // namespace Korvo::Modules::GameEvent::Main
