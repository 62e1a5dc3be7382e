/*
 * Implements five script commands that drive and check the fortune wheel. Each handler gets the
 * project container and a ScriptCall, and answers Done, Continue or Failed, with the reason for a
 * failure in call.error. The two waits are polled: Continue asks for another call later, and what
 * must last between calls sits in call.frame and call.state. The clock command and the two asserts
 * answer at once, so a script has to place a wait before an assert whose result takes time. Panel,
 * models and clock are looked up anew in each call, so a wait may begin before the wheel screen is
 * open.
 */
#include "stands/WheelScriptCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "framework/ui/UIManager.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "screens/wheel/CustomFortuneWheelPanel.h"
#include "screens/wheel/FortuneWheelButtonWidget.h"

namespace Stands {

namespace {

using engine::ScriptCall;
using engine::ScriptStep;
using Panel = ProjectAssets::Scripts::Mono::FortuneWheel::CustomFortuneWheelPanel;
using UserT = Modules::Core::Modules::Scripts::Model::User::User;
using GameDataModelT = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

// A budget in frames, not time: at 60 frames a second it comes to 15 seconds, on a slower run to
// more.
constexpr int kDefaultWaitFrames = 900;

// Returns Failed itself, so a handler can store the message and leave in one return statement.
ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

// Gives null in three cases: no UI manager is bound, the panel does not exist, or it exists but is
// not shown. Callers can therefore treat a non-null result as an open screen. A non-null panel
// implies a manager, which is why the last line may use the manager unchecked.
Panel* WheelPanel(engine::Container& project) {
    auto* manager = project.TryResolve<Korvo::Core::UI::UIManager>();
    Panel* panel = manager ? manager->TryGetPanel<Panel>() : nullptr;
    return panel && manager->IsShow<Panel>() ? panel : nullptr;
}

// Moves the clock that the project container holds, so everything resolving the same binding sees
// the jump. The argument count is tested first because the other tests index into args.
ScriptStep WheelClock(engine::Container& project, ScriptCall& call) {
    float seconds = 0.0f;
    if (call.args.size() != 2 || (call.args[0] != "forward" && call.args[0] != "back") ||
        !engine::ParseFloat(call.args[1], seconds))
        return Fail(call, "wheel-clock takes forward or back, then seconds");
    auto* clock = project.TryResolve<Korvo::Modules::FortuneWheel::WheelClock>();
    if (!clock) return Fail(call, "the wheel clock is not bound");
    const auto span = framework::TimeSpan::FromSeconds(seconds);
    // The direction lives in the word, not in the number: "back 60" advances by a span of minus 60
    // seconds.
    clock->Advance(call.args[0] == "forward" ? span : -span);
    engine::log::Info("WheelScriptCommands: the wheel clock moved " + call.args[0] + " by " + call.args[1] + " s");
    return ScriptStep::Done;
}

// Succeeds once the panel is shown, is not turning and presents no reward. A closed panel counts
// as not idle yet, so the command also waits for the screen to open.
ScriptStep WaitWheelIdle(engine::Container& project, ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    // Without an argument maxFrames keeps its default; text that does not parse as a whole number
    // fails the command instead of falling back to it.
    if (call.args.size() > 1 || (call.args.size() == 1 && !engine::ParseInt(call.args[0], maxFrames)))
        return Fail(call, "wait-wheel-idle takes [MAX_FRAMES]");
    const Panel* panel = WheelPanel(project);
    // A frame first, so a spin started by the line before has begun.
    if (call.frame > 0 && panel && !panel->IsTurning() && !panel->IsShowingReward()) return ScriptStep::Done;
    // Tested after the idle check, so a wheel that comes to rest exactly on the last frame still
    // passes. With a limit of 900, a busy wheel continues through frame 899 and fails at frame
    // 900. A limit of 0 fails on the first call, since frame 0 can never succeed.
    if (call.frame >= maxFrames)
        return Fail(call, engine::Format("the wheel did not come to rest within {0} frames", maxFrames));
    return ScriptStep::Continue;
}

// The state may wait on the stand-in host's video, which takes real seconds: the budget is real time.
constexpr double kTimerWaitSeconds = 30.0;

// Polls until the panel's timer state equals the wanted one. The state is compared before the time
// limit, so a match found late still counts.
ScriptStep WaitWheelTimer(engine::Container& project, ScriptCall& call) {
    if (call.args.size() != 1 || (call.args[0] != "on" && call.args[0] != "off"))
        return Fail(call, "wait-wheel-timer takes on or off");
    // The cast does not check the stored type, so this command must put nothing but a double into
    // call.state. It is empty on the first call, which then records the start time for the later
    // ones.
    auto started = std::static_pointer_cast<double>(call.state);
    const double now = call.runtime.Time().RealtimeSinceStartup();
    if (!started) call.state = started = std::make_shared<double>(now);
    const Panel* panel = WheelPanel(project);
    if (panel && panel->IsTimerActive() == (call.args[0] == "on")) return ScriptStep::Done;
    // The message separates a screen that is not shown from a timer in the wrong state; the null
    // test must come first, as the second text reads the panel.
    if (now - *started > kTimerWaitSeconds)
        return Fail(call, !panel ? std::string("the wheel screen is not shown")
                                 : std::string("the free-spin wait is still ") + (panel->IsTimerActive() ? "running" : "over"));
    return ScriptStep::Continue;
}

// Looks once and does not wait. The button is searched for in the scene world, not through the UI
// manager, because it is a widget and not a panel.
ScriptStep AssertWheelButton(engine::Container& project, ScriptCall& call) {
    if (call.args.size() != 1 || (call.args[0] != "timer" && call.args[0] != "free"))
        return Fail(call, "assert-wheel-button takes timer or free");
    const auto* button = call.runtime.Get<engine::SceneWorld>().FindObjectOfType<
        ProjectAssets::Scripts::UI::Widgets::FortuneWheelButtonWidget>();
    if (!button) return Fail(call, "no wheel button is shown");
    if (button->IsTimerActive() != (call.args[0] == "timer"))
        return Fail(call, std::string("the wheel button shows ") + (button->IsTimerActive() ? "the countdown" : "the free mark"));
    return ScriptStep::Done;
}

// Recomputes what the profile should hold from the applied sectors of the open panel and compares.
// Coin prizes are added up and checked together at the end, while other prizes are checked one by
// one, and the first mismatch ends the command.
ScriptStep AssertWheelPrizes(engine::Container& project, ScriptCall& call) {
    float before = 0.0f;
    if (call.args.size() != 1 || !engine::ParseFloat(call.args[0], before))
        return Fail(call, "assert-wheel-prizes takes the coins the player had before");
    const Panel* panel = WheelPanel(project);
    auto* user = project.TryResolve<UserT>();
    auto* game = project.TryResolve<GameDataModelT>();
    // The won sectors are read from the panel, so the wheel screen must still be open when this
    // runs.
    if (!panel || !user || !game || !game->Data()) return Fail(call, "the wheel screen or the player's records are missing");
    const auto& data = *game->Data();
    double coins = before;
    int won = 0;
    for (const auto& handle : panel->WheelItemsList()) {
        const auto* sector = handle.Get();
        if (!sector || !sector->Applied()) continue;
        ++won;
        const auto* gift = sector->GiftConfig();
        // Example: with 100 coins before and won coin sectors of 50 and 200, the expected total is
        // 350. Coins have no item record to check, hence the continue.
        if (const auto* c = dynamic_cast<const Modules::Core::Modules::Scripts::Rewards::CoinsRewardConfig*>(gift)) {
            coins += c->Value();
            continue;
        }
        // A null gift also fails the cast above and so arrives here, before its id is read.
        if (!gift) return Fail(call, "a won sector has no prize");
        const std::string& id = gift->Id();
        const auto owned = user->GetItem(id);
        // A missing record and a count other than one both fail, so a prize granted twice is
        // caught as well as one never granted.
        if (!owned || owned->Value() != 1.0)
            return Fail(call, engine::Format("'{0}' is owned {1} times, not once", id, owned ? owned->Value() : 0.0));
        // A prize that is neither coins nor a skin is taken to be a weapon set; this choice picks
        // both the order list and the reservation checked below.
        const bool skin = dynamic_cast<const PersonSkinShopItemConfig*>(gift) != nullptr;
        const auto& order = skin ? data.ShopItemsOrderPersonSkins : data.ShopItemsOrderWeaponSets;
        if (std::find(order.begin(), order.end(), id) == order.end())
            return Fail(call, "'" + id + "' is not in its acquisition order");
        // An empty reservation passes, and so does one holding a different id: the wheel may
        // already have reserved its next prize.
        const auto& reserved = skin ? data.CurrentSkinOnFortuneWheel : data.CurrentWeaponOnFortuneWheel;
        if (reserved && *reserved == id) return Fail(call, "'" + id + "' is still reserved on the wheel");
    }
    // An exact comparison, so coins earned or spent elsewhere since COINS_BEFORE was noted make it
    // fail.
    if (user->CoinsCount() != coins)
        return Fail(call, engine::Format("the player has {0} coins, the won sectors make {1}", user->CoinsCount(), coins));
    engine::log::Info(engine::Format("WheelScriptCommands: {0} won sector(s) in the profile, {1} coins", won, coins));
    return ScriptStep::Done;
}

}  // namespace

// The lambdas keep a plain pointer to the container, so the container must outlive the commands
// registered in the runner.
void RegisterWheelScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    auto* p = &project;
    runner.RegisterCommand("wheel-clock", {"forward|back S", "moves the fortune wheel's clock by S seconds"},
                           [p](ScriptCall& call) { return WheelClock(*p, call); });
    runner.RegisterCommand("wait-wheel-idle",
                           {"[MAX_FRAMES]", "waits until the wheel screen is shown, its disc at rest and no prize presented"},
                           [p](ScriptCall& call) { return WaitWheelIdle(*p, call); });
    runner.RegisterCommand("wait-wheel-timer",
                           {"on|off", "waits (up to 30 real seconds) until the wheel screen's free-spin wait runs (on) or "
                                      "a free spin is due (off)"},
                           [p](ScriptCall& call) { return WaitWheelTimer(*p, call); });
    runner.RegisterCommand("assert-wheel-button",
                           {"timer|free", "fails unless the menu's wheel button shows the countdown or the free mark"},
                           [p](ScriptCall& call) { return AssertWheelButton(*p, call); });
    runner.RegisterCommand("assert-wheel-prizes",
                           {"COINS_BEFORE", "fails unless every won sector of the open wheel is in the saved profile once"},
                           [p](ScriptCall& call) { return AssertWheelPrizes(*p, call); });
}

}  // namespace Stands
