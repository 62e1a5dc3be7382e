#pragma once
// Script commands for the fortune wheel: move the wheel's clock, wait for a spin and its prize to settle, and check
// the wait and the prizes against the saved profile.
namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Stands {

/// "wheel-clock forward|back S": moves the wheel clock by S seconds. "wait-wheel-idle [MAX_FRAMES]": waits until
/// the wheel screen is shown, its disc at rest and no prize is being presented. "wait-wheel-timer on|off": waits
/// (up to 30 real seconds: a skip video takes real time) until the free-spin wait runs on the wheel screen (on)
/// or a free spin is due (off). "assert-wheel-button timer|free": the
/// menu's wheel button shows the countdown or the free mark. "assert-wheel-prizes COINS_BEFORE": every won sector
/// of the open wheel is in the saved profile: the coins equal COINS_BEFORE plus the won coin sectors, each won
/// weapon set or skin is owned exactly once, listed in its acquisition order and no longer reserved.
void RegisterWheelScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Stands
