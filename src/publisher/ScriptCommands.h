#pragma once
// Script commands of the publisher layer: rewarded videos through the game's ads, and the native-ad frame.
namespace engine {
class ScriptRunner;
}

namespace Publisher {

/// Adds (replacing commands of the same name):
///   rewarded-video PLACEMENT                     asks CallBackADS for a rewarded video of a game placement
///   wait-rewarded-video PLACEMENT success|closed waits for its answer: success (then closed) or closed alone
///   native-ad on|off                             switches the overlay's native-ad frame
void RegisterPublisherScriptCommands(engine::ScriptRunner& runner);

}  // namespace Publisher
