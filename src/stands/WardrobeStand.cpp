/*
 * Plays a wardrobe level without the game flow around it. Start provides the player and makes the
 * scene's level the current one; after that, script commands drive the stand: wardrobe-dress puts
 * clothes on, wardrobe-finish saves them and signals acceptance, and wardrobe-finale starts the
 * closing scene. When that scene ends, its event brings the baked photo to the card. The commands
 * find their stand by scene path and report failures through the call's error text.
 */
#include "stands/WardrobeStand.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Image.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/player/Player.h"
#include "gameconfig/GameSignals.h"
#include "levels/wardrobe/FinalWardrobeController.h"
#include "levels/wardrobe/PhotoBakerController.h"
#include "levels/fight/WardrobeLevelInfo.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "stands/StandPlayer.h"

namespace Levels::Testing {

// The player is optional because Start can make one from the template; the container and the game
// data model are required, and Start uses them unchecked.
void WardrobeStand::Describe(engine::TypeBuilder<WardrobeStand>& t) {
    t.Name("Levels.Testing.WardrobeStand").Base<engine::Component>();
    t.Field("m_playerTemplate", &WardrobeStand::m_playerTemplate);
    t.Field("m_playerSkin", &WardrobeStand::m_playerSkin);
    t.Field("m_playerPoint", &WardrobeStand::m_playerPoint);
    t.Field("m_level", &WardrobeStand::m_level);
    t.Field("m_photoCard", &WardrobeStand::m_photoCard);
    t.InjectOptional(&WardrobeStand::m_player);
    t.Inject(&WardrobeStand::m_container);
    t.Inject(&WardrobeStand::m_gameDataModel);
}

void WardrobeStand::Start() {
    // An injected player is kept; the template is used only when there is none.
    if (!m_player.Get())
        m_player = engine::Handle<Mono::Person::Player::Player>(
            Fighters::Testing::MakeStandPlayer(m_playerTemplate, m_container, "WardrobeStand"));
    if (Mono::Person::Player::Player* player = m_player.Get()) {
        Fighters::Testing::PlaceStandPlayer(*player, m_playerSkin.Get(), m_playerPoint.Get());
        // Init follows the placement because the default skin has to be set before the first model
        // is built.
        player->Init(nullptr);
    }
    Mono::CustomLevels::WardrobeLevelInfo* level = m_level.Get();
    if (!level) {
        engine::log::Error("WardrobeStand: no wardrobe level in the scene");
        return;
    }
    // The level stands in for the game flow's shown sub-level: the current level, its finale hidden until shown.
    m_gameDataModel->SetAbstractCustomLevelInfo(static_cast<Mono::CustomLevels::AbstractCustomLevelInfo*>(level));
    // A level without a finale is accepted here; StartFinale then returns false.
    if (auto* finale = level->FinalWardrobe()) {
        finale->Hide();
        m_finishedToken = finale->EventFinalFinished.AddListener([this] { OnFinalFinished(); }, this);
    }
}

// Returns false, with nothing shown, when the level, its finale or the player is missing.
bool WardrobeStand::StartFinale() {
    Mono::CustomLevels::WardrobeLevelInfo* level = m_level.Get();
    auto* finale = level ? level->FinalWardrobe() : nullptr;
    if (!finale || !m_player.Get()) return false;
    finale->Show(m_player.Get(), true);
    return true;
}

// Returns how many pieces went on, and 0 when there is no level or no player mesh, in which case
// the worn clothes stay as they are.
int WardrobeStand::Dress() {
    Mono::CustomLevels::WardrobeLevelInfo* level = m_level.Get();
    Mono::Person::Player::Player* player = m_player.Get();
    Fighters::PersonMesh* mesh = player ? player->PersonMesh() : nullptr;
    if (!level || !mesh) return 0;
    // Cleared first, so that repeating the command gives the same outfit instead of adding to the
    // last one.
    mesh->ClearEquippedSetClothes();
    int dressed = 0;
    for (const auto& set : level->RandomProbabilityItemSets()) {
        if (set.m_randomProbabilityItems.empty()) continue;
        // Only the first item of a set is tried. Of three sets, one empty, one starting with a
        // cloth and one starting with another kind of item, just the second is worn and the result
        // is 1.
        if (auto* cloth = dynamic_cast<const ClothShopItemConfig*>(set.m_randomProbabilityItems.front().ShopItemConfig.Get())) {
            mesh->EquipClothing(*cloth);
            ++dressed;
        }
    }
    return dressed;
}

// Each link from the level to the photo may be missing; all such cases end as "no photo".
void WardrobeStand::OnFinalFinished() {
    Mono::CustomLevels::WardrobeLevelInfo* level = m_level.Get();
    auto* finale = level ? level->FinalWardrobe() : nullptr;
    auto* baker = finale ? finale->PhotoBakerController() : nullptr;
    const auto& photo = baker ? baker->BackedTexture() : nullptr;
    if (engine::RawImage* card = m_photoCard.Get()) {
        // Without a photo the texture id becomes 0 and the card is hidden, so no earlier picture
        // stays on view.
        card->SetTexture(photo ? photo->Id() : 0);
        card->Object().SetActive(photo != nullptr);
    }
    engine::log::Info(std::string("WardrobeStand: the finale is over; ") + (photo ? "the photo is on the card." : "no photo."));
}

void WardrobeStand::OnDestroy() {
    // The current level is cleared only while it is still this stand's; one set later by other
    // code is left alone.
    if (m_gameDataModel && m_gameDataModel->AbstractCustomLevelInfo() == m_level.Get())
        m_gameDataModel->SetAbstractCustomLevelInfo(nullptr);
}

namespace {

// On failure it fills in the call's error and returns null, so the commands only have to return
// Failed.
WardrobeStand* StandAt(engine::ScriptCall& call, const char* command) {
    if (call.args.size() != 1) {
        call.error = std::string(command) + " takes PATH";
        return nullptr;
    }
    engine::SceneObject* object = engine::FindScriptObject(call.runtime, call.args[0]);
    auto* stand = object ? object->GetComponent<WardrobeStand>() : nullptr;
    if (!stand) call.error = "no wardrobe stand at '" + call.args[0] + "'";
    return stand;
}

engine::ScriptStep WardrobeFinale(engine::ScriptCall& call) {
    WardrobeStand* stand = StandAt(call, "wardrobe-finale");
    if (!stand) return engine::ScriptStep::Failed;
    if (!stand->StartFinale()) {
        call.error = "the stand at '" + call.args[0] + "' has no finale or no player";
        return engine::ScriptStep::Failed;
    }
    engine::log::Info("wardrobe-finale: the player walks into the wardrobe.");
    // Done means the finale has started, not ended; OnFinalFinished logs the end.
    return engine::ScriptStep::Done;
}

engine::ScriptStep WardrobeDress(engine::ScriptCall& call) {
    WardrobeStand* stand = StandAt(call, "wardrobe-dress");
    if (!stand) return engine::ScriptStep::Failed;
    // A count of zero is still a success, so a script must read the log to notice that nothing was
    // put on.
    const int dressed = stand->Dress();
    engine::log::Info("wardrobe-dress: " + std::to_string(dressed) + " pieces go on.");
    return engine::ScriptStep::Done;
}

engine::ScriptStep WardrobeFinish(engine::ScriptCall& call) {
    WardrobeStand* stand = StandAt(call, "wardrobe-finish");
    if (!stand) return engine::ScriptStep::Failed;
    // The bus is checked before anything is saved, so a failed command leaves the saved clothes
    // untouched.
    auto* bus = call.runtime.Get<engine::ProjectContext>().GetContainer().Resolve<engine::SignalBus>();
    if (!bus) {
        call.error = "no signal bus";
        return engine::ScriptStep::Failed;
    }
    // Without a player or mesh the saving is skipped, but the signal below is still fired.
    if (auto* mesh = stand->Player() ? stand->Player()->PersonMesh() : nullptr) {
        // Saved before the signal, so its listeners can already read the new outfit from the game
        // data.
        mesh->SaveClothesGameData();
        std::string row;
        // Ids "a" and "b" give "a, b"; with nothing equipped the log shows empty brackets.
        for (const std::string& id : mesh->EquippedSetClothes()) row += (row.empty() ? "" : ", ") + id;
        engine::log::Info("wardrobe-finish: the set saved is [" + row + "].");
    }
    // The payload is null because no wardrobe widget takes part here, so listeners must cope
    // without one.
    bus->Fire<Levels::Signals::WardrobeWidgetPayload>(Levels::Signals::kOnWardrobeFinished, nullptr);
    engine::log::Info("wardrobe-finish: the outfit is accepted.");
    return engine::ScriptStep::Done;
}

}  // namespace

// Call once the runner exists and before a script that uses these commands runs. Each takes
// exactly one argument, the stand's path, which StandAt checks.
void RegisterWardrobeScriptCommands(engine::ScriptRunner& runner) {
    runner.RegisterCommand("wardrobe-finale", {"PATH", "the wardrobe stand at PATH starts its finale with the player"},
                           WardrobeFinale);
    runner.RegisterCommand("wardrobe-dress",
                           {"PATH", "the stand's player puts on the first piece of each of its level's clothes sets"},
                           WardrobeDress);
    runner.RegisterCommand("wardrobe-finish",
                           {"PATH", "the wardrobe's continue: the outfit saved and \"OnWardrobeFinished\" fired"},
                           WardrobeFinish);
}

}  // namespace Levels::Testing
