/*
 * Script commands that set or read the game data of the gifts and open the framework's gift
 * module. Each handler resolves what it needs from the project container when it runs, not when it
 * is registered, so a service may be bound in between. All of them finish in one call, with Done
 * or with Failed and a reason.
 */
#include "stands/GiftScriptCommands.h"

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/script/ScriptRunner.h"
#include "meta/gifts/BonusProgressGiftModule.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Stands {

namespace {

using engine::ScriptCall;
using engine::ScriptStep;
using GameDataModelT = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

// Stores the reason and returns Failed, so a handler can report and leave in one statement.
ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

ScriptStep CollectStars(engine::Container& project, ScriptCall& call) {
    int stars = 0;
    if (call.args.size() != 1 || !engine::ParseInt(call.args[0], stars) || stars < 0)
        return Fail(call, "collect-stars takes a count of stars, 0 or more");
    auto* game = project.TryResolve<GameDataModelT>();
    if (!game) return Fail(call, "GameDataModel is not bound");
    // The count replaces the old one and is not added to it: collect-stars 5 followed by
    // collect-stars 3 leaves 3. No save is asked for here.
    game->CollectedStars = stars;
    engine::log::Info("GiftScriptCommands: the stars bag holds " + call.args[0] + " star(s)");
    return ScriptStep::Done;
}

// Gives one field as text for comparison: numbers through std::to_string, flags as true or false,
// an unset id as an empty string. `known` tells an unknown name from a field that is really empty,
// since both return an empty string. game.Data() must not be null; the caller checks that. A field
// has to be listed here before a script can assert it.
std::string SavedField(const GameDataModelT& game, const std::string& field, bool& known) {
    const auto& d = *game.Data();
    known = true;
    if (field == "BonusProgressGiftIndex") return std::to_string(d.BonusProgressGiftIndex);
    if (field == "CurrentCurrencyOnGift") return std::to_string(d.CurrentCurrencyOnGift);
    if (field == "WasFirstOpen") return d.WasFirstOpen ? "true" : "false";
    if (field == "IsAllOpened") return d.IsAllOpened ? "true" : "false";
    if (field == "CurrentBonusProgressGiftId") return d.CurrentBonusProgressGiftId.value_or("");
    if (field == "LastCurrencyGiftIdFill") return d.LastCurrencyGiftIdFill.value_or("");
    known = false;
    return {};
}

ScriptStep AssertGiftSaved(engine::Container& project, ScriptCall& call) {
    if (call.args.size() != 2) return Fail(call, "assert-gift-saved takes a GameData field and a value");
    auto* game = project.TryResolve<GameDataModelT>();
    if (!game || !game->Data()) return Fail(call, "GameDataModel is not bound");
    bool known = false;
    const std::string value = SavedField(*game, call.args[0], known);
    if (!known) return Fail(call, "assert-gift-saved does not know the field '" + call.args[0] + "'");
    // The texts must match exactly: a set flag matches "true" but not "1". An id that is unset and
    // one that is set but empty compare as equal.
    if (value != call.args[1]) return Fail(call, call.args[0] + " is '" + value + "', expected '" + call.args[1] + "'");
    return ScriptStep::Done;
}

ScriptStep ShowFrameworkGift(engine::Container& project, ScriptCall& call) {
    int level = 0;
    if (call.args.size() != 1 || !engine::ParseInt(call.args[0], level))
        return Fail(call, "show-framework-gift takes the completed level number");
    auto* modules = project.TryResolve<Modules::Core::Modules::Scripts::Controller::ModulesController>();
    if (!modules) return Fail(call, "the modules controller is not bound");
    // The arguments are shared, so they can outlive this call if the module keeps them.
    auto args = std::make_shared<Korvo::Modules::Gifts::BonusProgressGiftModuleShowArgs>();
    args->CompletedLevel = level;
    if (!modules->TryShowModule(Korvo::Modules::Gifts::BonusProgressGiftModule::MODULE_NAME, args))
        return Fail(call, "the framework's gift module did not show (no loading config, or no mark at that level)");
    return ScriptStep::Done;
}

}  // namespace

void RegisterGiftScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    // The handlers copy this plain pointer, so the container has to live for as long as the runner
    // may call them.
    auto* p = &project;
    runner.RegisterCommand("collect-stars", {"N", "the level's stars bag holds N stars, as if they had landed in it"},
                           [p](ScriptCall& call) { return CollectStars(*p, call); });
    runner.RegisterCommand("assert-gift-saved",
                           {"FIELD VALUE", "fails unless the saved GameData field of the gifts reads VALUE"},
                           [p](ScriptCall& call) { return AssertGiftSaved(*p, call); });
    runner.RegisterCommand("show-framework-gift",
                           {"LEVEL", "shows the framework's bonus progress gift module for that completed level"},
                           [p](ScriptCall& call) { return ShowFrameworkGift(*p, call); });
}

}  // namespace Stands
