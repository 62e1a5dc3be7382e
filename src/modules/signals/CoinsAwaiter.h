#pragma once
// The announcement of a coin gain, fired on the signal bus just before the coin count grows: the coins panel
// then flies the gain it observes from the tag to its counter and runs the callback when the show is over.
#include <functional>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Modules::Core::Modules::Scripts::Signals {

class CoinsAwaiter {
public:
    CoinsAwaiter(double preparedCoins, engine::SceneObject* tag, std::function<void()> callback)
        : m_preparedCoins(preparedCoins), m_tag(tag), m_callback(std::move(callback)) {}

    /// The object the coins start from (its world position); null when it was destroyed meanwhile.
    engine::SceneObject* Tag() const { return m_tag.Get(); }
    /// The amount the sender is about to add (the panel flies the gain it observes instead).
    double PreparedCoins() const { return m_preparedCoins; }
    /// Runs when the fly-in is over, or at once when there is nothing to fly; may be empty.
    const std::function<void()>& Callback() const { return m_callback; }

private:
    double m_preparedCoins;
    engine::Handle<engine::SceneObject> m_tag;
    std::function<void()> m_callback;
};

}  // namespace Modules::Core::Modules::Scripts::Signals
