/*
 * Script commands that drive the shop: one grants an item and opens its random panel, one waits
 * for that panel and checks the grant, and the rest launch a star, open the paged shop screen and
 * tap a cell in it. The first two share one ReelRun: ShopRandom fills it, the panel's callback
 * counts in it and WaitShopReel judges it, so they must run in that order. Services are resolved
 * from the project container on each call, and a missing one that a command needs ends in Failed
 * with a reason.
 */
#include "stands/ShopScriptCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/script/ScriptRunner.h"
#include "framework/ui/UIManager.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "screens/shop/random/RandomPanels.h"
#include "screens/shop/panel/CustomShopPanel.h"
#include "screens/shop/panel/ShopPanel.h"
#include "screens/shop/framework/ShopElement.h"
#include "screens/shop/framework/ShopTabsController.h"
#include "meta/shop/ShopModule.h"
#include "modules/controller/ModulesController.h"
#include "modules/references/ModuleReferences.h"
#include "modules/ui/depended/DependedUi.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"
#include "screens/shop/star/ItemStarView.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Stands {

namespace {

using engine::ScriptCall;
using engine::ScriptStep;
using UserT = Modules::Core::Modules::Scripts::Model::User::User;
using GameDataModelT = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

// The limit is in frames, so the time it allows depends on the frame rate: at 60 frames a second
// it is 10 seconds.
constexpr int kDefaultWaitFrames = 600;

// The reel the last shop-random started: what it granted and how often its panel reported a result.
struct ReelRun {
    // Empty until a shop-random has passed its checks, which WaitShopReel takes to mean that there
    // is nothing to wait for.
    std::string id;
    // Selects which of the two panels is watched and whether the slot is checked.
    bool weapon = false;
    // A count and not a flag, so that a result reported twice can be told from one reported once.
    int reported = 0;
    double ownedBefore = 0.0;  // the player's count of the item before the grant
};

ScriptStep Fail(ScriptCall& call, std::string why) {
    call.error = std::move(why);
    return ScriptStep::Failed;
}

// Adds the id only if the list lacks it, so granting an item again keeps its earlier place in the
// order.
void Append(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// The item is granted, ordered and saved before the panel opens, so the reel plays out a result
// that already stands. All checks come before the first change, so a failed call leaves the
// player's records and the previous run as they were.
ScriptStep ShopRandom(engine::Container& project, const std::shared_ptr<ReelRun>& run, ScriptCall& call) {
    if (call.args.size() != 2 || (call.args[0] != "weapon" && call.args[0] != "skin"))
        return Fail(call, "shop-random takes weapon or skin, then the item's id");
    auto* user = project.TryResolve<UserT>();
    auto* game = project.TryResolve<GameDataModelT>();
    auto* rewards = project.TryResolve<Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager>();
    auto* gameConfig = project.TryResolve<::Configs::GameConfig>();
    auto* manager = project.TryResolve<Korvo::Core::UI::UIManager>();
    if (!user || !game || !game->Data() || !rewards || !gameConfig || !manager)
        return Fail(call, "the player's records, the rewards, the game config or the panel manager are not bound");
    const bool weapon = call.args[0] == "weapon";
    const std::string& id = call.args[1];
    // The config is fetched as the common shop type and then cast to both kinds. A cast of null
    // gives null, so an unknown id and an id of the other kind end in the same failure: "weapon"
    // with a skin's id leaves set null.
    auto* config = rewards->GetGiftConfig<Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig>(id);
    auto* set = dynamic_cast<WeaponSetShopItemConfig*>(config);
    auto* skin = dynamic_cast<PersonSkinShopItemConfig*>(config);
    if (weapon ? !set : !skin) return Fail(call, "no " + call.args[0] + " of the shop has the id '" + id + "'");

    // The count has to be read before AddItem, since WaitShopReel expects exactly one more: 0 for
    // an item not owned yet leads to 1, and 2 leads to 3. The run is overwritten in place, because
    // the other command holds the same object; this also puts its report count back to 0.
    const auto owned = user->GetItem(id);
    *run = ReelRun{id, weapon, 0, owned ? owned->Value() : 0.0};
    user->AddItem(config->GetRewardItem(), true, true);
    auto& data = *game->Data();
    if (weapon) {
        Korvo::Modules::Shop::WeaponSetSlots::Place(*user, id, Korvo::Modules::Shop::WeaponSetGrantPath::ShopGrant,
                                                    gameConfig->WeaponSetSlotsCount());
        Append(data.ShopItemsOrderWeaponSets, id);
    } else {
        Append(data.ShopItemsOrderPersonSkins, id);
    }
    // The order lists belong to the game data and the item to the user, so both have to be saved.
    game->Save();
    user->Save();

    // The callback holds its own share of the run, so counting stays valid however long the panel
    // keeps it. Which widget landed is not looked at.
    auto finished = [run](UI::Widgets::SelectedRandomRewardItem*) {
        ++run->reported;
        engine::log::Info("ShopScriptCommands: the reel of '" + run->id + "' landed");
    };
    if (weapon) {
        auto panelData = std::make_shared<WeaponSetRandomPanelData>();
        panelData->WeaponSetShopItemConfig = set;
        panelData->EventAnimationFinished = finished;
        manager->ShowPanel<WeaponSetRandomPanel>(panelData);
    } else {
        auto panelData = std::make_shared<PersonSkinRandomPanelData>();
        panelData->PersonSkinShopItemConfig = skin;
        panelData->EventAnimationFinished = finished;
        manager->ShowPanel<PersonSkinRandomPanel>(panelData);
    }
    return ScriptStep::Done;
}

// Waits in the first half, returning Continue until the reel has reported and its panel is gone.
// Only then do the checks below run, once, each with its own message.
ScriptStep WaitShopReel(engine::Container& project, const std::shared_ptr<ReelRun>& run, ScriptCall& call) {
    int maxFrames = kDefaultWaitFrames;
    if (call.args.size() > 1 || (call.args.size() == 1 && !engine::ParseInt(call.args[0], maxFrames)))
        return Fail(call, "wait-shop-reel takes [MAX_FRAMES]");
    if (run->id.empty()) return Fail(call, "wait-shop-reel needs a shop-random before it");
    auto* manager = project.TryResolve<Korvo::Core::UI::UIManager>();
    // A panel counts as hidden once the manager no longer finds it. Without a manager it never
    // does, and the wait runs into its limit.
    const bool hidden = manager && (run->weapon ? !manager->TryGetPanel<WeaponSetRandomPanel>()
                                                : !manager->TryGetPanel<PersonSkinRandomPanel>());
    // Both conditions are needed: the result can come while the panel is still up, and before the
    // result a missing panel may just not have opened yet.
    if (run->reported == 0 || !hidden) {
        // The limit is looked at only while there is still something to wait for, so a reel that
        // finishes on that very frame goes on to the checks.
        if (call.frame >= maxFrames)
            return Fail(call, engine::Format("the reel of '{0}' did not land within {1} frames", run->id, maxFrames));
        return ScriptStep::Continue;
    }
    auto* user = project.TryResolve<UserT>();
    const auto item = user ? user->GetItem(run->id) : nullptr;
    // A count of 0 has been ruled out above, so this catches a result reported more than once.
    if (run->reported != 1)
        return Fail(call, engine::Format("the panel reported its result {0} times", run->reported));
    // Whole counts are exact in a double, so testing for equality works: 2.0 + 1.0 is exactly 3.0.
    if (!item || item->Value() != run->ownedBefore + 1.0)
        return Fail(call, "the player's count of '" + run->id + "' did not grow by exactly one");
    if (run->weapon) {
        // A weapon set must also have landed in the slot with index 0; a skin is not asked for a
        // slot.
        const auto set = std::dynamic_pointer_cast<WeaponSetItem>(item);
        if (!set || set->SlotIndex != 0) return Fail(call, "the granted set '" + run->id + "' is not in slot 0");
    }
    engine::log::Info("ShopScriptCommands: '" + run->id + "' granted once");
    return ScriptStep::Done;
}

// A star of the template "UI/Shop/ItemStarView" pops up in the middle of the open shop screen and flies to
// (X, Y), anchored units from the screen's centre.
ScriptStep ShopStar(engine::Container& project, ScriptCall& call) {
    float x = 0.0f, y = 0.0f;
    if (call.args.size() != 2 || !engine::ParseFloat(call.args[0], x) || !engine::ParseFloat(call.args[1], y))
        return Fail(call, "shop-star takes X Y");
    auto* manager = project.TryResolve<Korvo::Core::UI::UIManager>();
    auto* shop = manager ? manager->TryGetPanel<Korvo::Modules::Shop::Ui::CustomShopPanel>() : nullptr;
    auto* catalogue = project.TryResolve<engine::AssetCatalogue>();
    const engine::AssetLocation* location = catalogue ? catalogue->Find("UI/Shop/ItemStarView") : nullptr;
    // A location that is not null implies a catalogue, so the catalogue needs no second test. An
    // asset of another kind turns into null here, and the one test below covers the whole chain.
    auto* asset = location ? dynamic_cast<engine::TemplateAsset*>(catalogue->LoadNow(*location)) : nullptr;
    if (!shop || !asset) return Fail(call, "shop-star needs the shop screen open and the star's template");
    // The star becomes a child of the shop screen, and the same transform is handed to its flight
    // below.
    engine::SceneObject* made = engine::Instantiate(*asset, &shop->GetTransform(), &project);
    auto* star = made ? made->GetComponent<UI::Widgets::AnimationSelectRandomShopItem::ItemStarView>() : nullptr;
    if (!star) return Fail(call, "the star's template holds no ItemStarView");
    star->StartStarAnimation(engine::Vec2(x, y), &shop->GetTransform());
    return ScriptStep::Done;
}

// The shop module's own paged screen (template "UI/ShopPanel") in place of the game's: the module's start panel is
// switched to it, then "ShopModule" is shown on tab TAB as the shop button shows it.
ScriptStep ShopFramework(engine::Container& project, ScriptCall& call) {
    int tab = 0;
    // Without an argument tab stays 0, which opens the first tab. The sign is tested last, once
    // any argument has been parsed.
    if (call.args.size() > 1 || (call.args.size() == 1 && !engine::ParseInt(call.args[0], tab)) || tab < 0)
        return Fail(call, "shop-framework takes an optional tab index");
    auto* catalogue = project.TryResolve<engine::AssetCatalogue>();
    const engine::AssetLocation* location = catalogue ? catalogue->Find("UI/ShopPanel") : nullptr;
    auto* ui = call.runtime.Get<engine::SceneWorld>().FindObjectOfType<Korvo::Modules::Shop::Ui::ShopModuleUi>(true);
    auto* modules = project.TryResolve<Modules::Core::Modules::Scripts::Controller::ModulesController>();
    if (!location || !ui || !modules) return Fail(call, "shop-framework needs the shop module loaded and UI/ShopPanel");
    // The field is reached by its registered name, so renaming it in the type's description shows
    // up here at run time and not when compiling. The cast below takes the address as a
    // PanelAssetReference, so the field has to keep that type.
    const engine::FieldInfo* field =
        engine::TypeOf<Modules::Core::Modules::Scripts::UI::DependedUiBase>().FindField("m_startPanelRef");
    if (!field) return Fail(call, "the module UI has no start panel");
    *static_cast<Modules::Core::Modules::Scripts::References::PanelAssetReference*>(field->Address(ui)) =
        Modules::Core::Modules::Scripts::References::PanelAssetReference(location->guid);
    // The start panel must already be switched when the module is shown below. This function does
    // not put the earlier panel back.
    auto args = std::make_shared<Korvo::Modules::Shop::ShopModuleShowArgs>();
    args->StartTab = tab;
    modules->TryShowModule("ShopModule", args);
    return ScriptStep::Done;
}

// A tap on cell N (from 0, across the pages) of the open paged shop screen.
ScriptStep ShopFrameworkCell(engine::Container& project, ScriptCall& call) {
    int index = 0;
    if (call.args.size() != 1 || !engine::ParseInt(call.args[0], index) || index < 0)
        return Fail(call, "shop-framework-cell takes a cell index");
    auto* catalogue = project.TryResolve<engine::AssetCatalogue>();
    const engine::AssetLocation* location = catalogue ? catalogue->Find("UI/ShopPanel") : nullptr;
    auto* manager = project.TryResolve<Korvo::Core::UI::UIManager>();
    // The lookup uses the guid of the same template that shop-framework sets as the start panel,
    // so it finds the screen which that command opens.
    auto* shop = manager && location ? manager->TryGetPanel<Korvo::Modules::Shop::Ui::ShopPanel>(location->guid) : nullptr;
    auto* tabs = shop ? shop->TabsController() : nullptr;
    // tabs is tested before its items are counted. Valid indices run from 0 to the count less one:
    // with 12 cells, 11 is the last and 12 fails.
    if (!tabs || index >= static_cast<int>(tabs->Items().size()))
        return Fail(call, "shop-framework-cell needs the paged shop open with that many cells");
    // The cell's click handler is called directly, with no pointer event in between, so the cell
    // does not have to be on the page in view.
    tabs->Items()[static_cast<std::size_t>(index)]->OnSelectItemClick();
    return ScriptStep::Done;
}

}  // namespace

void RegisterShopScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    // The two reel commands each copy this shared pointer, so the run lives as long as either
    // handler or a panel's callback holds it. The container is captured as a plain pointer and has
    // to outlive the handlers.
    auto run = std::make_shared<ReelRun>();
    runner.RegisterCommand("shop-random",
                           {"weapon|skin ID", "grants the shop's weapon set or skin ID and shows its random panel"},
                           [project = &project, run](ScriptCall& call) { return ShopRandom(*project, run, call); });
    runner.RegisterCommand("wait-shop-reel",
                           {"[MAX_FRAMES]", "waits until the random panel's reel landed and hid; fails unless its "
                                            "result came once and the item is owned once"},
                           [project = &project, run](ScriptCall& call) { return WaitShopReel(*project, run, call); });
    runner.RegisterCommand("shop-star", {"X Y", "a star pops up over the open shop screen and flies to (X, Y)"},
                           [project = &project](ScriptCall& call) { return ShopStar(*project, call); });
    runner.RegisterCommand("shop-framework",
                           {"[TAB]", "opens the shop module on its own paged screen (UI/ShopPanel) at tab TAB"},
                           [project = &project](ScriptCall& call) { return ShopFramework(*project, call); });
    runner.RegisterCommand("shop-framework-cell", {"N", "taps cell N of the open paged shop screen"},
                           [project = &project](ScriptCall& call) { return ShopFrameworkCell(*project, call); });
}

}  // namespace Stands
