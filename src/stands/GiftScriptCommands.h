#pragma once
// Script commands for the result-screen gifts.
namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Stands {

/// "collect-stars N": the level's stars bag holds N stars, as if N stars had landed in it during the level (the
/// stars-bag gift pours them at the level's end). "assert-gift-saved FIELD VALUE": fails unless the saved
/// GameData field (BonusProgressGiftIndex, CurrentCurrencyOnGift, WasFirstOpen, IsAllOpened,
/// CurrentBonusProgressGiftId, LastCurrencyGiftIdFill) reads VALUE. "show-framework-gift LEVEL": shows the
/// framework's bonus progress gift module (as its debug entry does) for that completed level.
void RegisterGiftScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Stands
