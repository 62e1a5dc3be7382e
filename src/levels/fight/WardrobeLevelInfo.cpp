/*
 * Ties a wardrobe finale into the fight level's life cycle. Initialize runs the base first, then
 * subscribes to the finale's end only on the last sub-level. The listener token carries that
 * state: non-zero means armed, and either the finale's end or DeInitialize clears it. When the
 * session arguments are filled, the finale's photo is passed on to the result screens.
 */
#include "levels/fight/WardrobeLevelInfo.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/results/widgets/OtherResultWidgets.h"
#include "levels/wardrobe/FinalWardrobeController.h"
#include "levels/wardrobe/PhotoBakerController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

namespace Mono::CustomLevels {

void WardrobeLevelInfo::Describe(engine::TypeBuilder<WardrobeLevelInfo>& t) {
    t.Name("ProjectAssets.Scripts.Mono.CustomLevels.WardrobeLevelInfo").Base<FightLevelInfo>();
    t.Field("m_finalWardrobeController", &WardrobeLevelInfo::m_finalWardrobeController);
    t.Field("m_isDisableStars", &WardrobeLevelInfo::m_isDisableStars);
    t.Field("m_randomProbabilityItemSets", &WardrobeLevelInfo::m_randomProbabilityItemSets);
    // Registered without the member's prefix, unlike the other fields here.
    t.Field("AddedLevelCoins", &WardrobeLevelInfo::m_addedLevelCoins);
}

void WardrobeLevelInfo::Initialize(Korvo::GameCore::Gameplay::LevelConfig* config) {
    FightLevelInfo::Initialize(config);
    // Read again: the profile's level may have moved since the base read it.
    InitCurrentLevelConfig();
    FinalWardrobeController* finale = m_finalWardrobeController.Get();
    const int subLevel = m_user && m_user->Data() ? m_user->Data()->CurrentSubLevel().Value() : 0;
    // Sub-levels count from 0: with three of them, index 2 is the last, as 2 + 1 == 3. Without
    // user data the index is taken as 0.
    const bool isLastSubLevel = subLevel + 1 == static_cast<int>(m_currentLevelConfig.SubLevels.size());
    if (finale && isLastSubLevel) {
        finale->Init();
        // Drops an earlier subscription first; a repeated Initialize would otherwise overwrite its
        // token and leave that listener attached.
        UnsubscribeFinal();
        m_finalFinishedToken = finale->EventFinalFinished.AddListener([this] { OnFinalFinished(); }, this);
    }
    // Runs after Init and also for a finale that was not armed, so neither is left showing.
    if (finale) finale->Hide();
    if (m_gameDataModel) m_gameDataModel->SetAbstractCustomLevelInfo(static_cast<AbstractCustomLevelInfo*>(this));
}

void WardrobeLevelInfo::UnsubscribeFinal() {
    if (FinalWardrobeController* finale = m_finalWardrobeController.Get(); finale && m_finalFinishedToken)
        finale->EventFinalFinished.RemoveListener(m_finalFinishedToken);
    // Cleared even when the finale is already gone, which makes repeated calls harmless.
    m_finalFinishedToken = 0;
}

void WardrobeLevelInfo::OnSessionArgsFill(const Korvo::GameCore::Gameplay::SessionArgsPtr& args) {
    FightLevelInfo::OnSessionArgsFill(args);
    if (!args) return;
    FinalWardrobeController* finale = m_finalWardrobeController.Get();
    PhotoBaker::PhotoBakerController* baker = finale ? finale->PhotoBakerController() : nullptr;
    auto texture = baker ? baker->BackedTexture() : nullptr;
    // Only a level whose finale took a photo has one to show: without the record the result screen leaves the
    // photo out, instead of an empty frame whose button would hold the result screens up.
    if (!texture) return;
    args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::PhotoWidgetData>()->PhotoTexture = std::move(texture);
}

void WardrobeLevelInfo::DeInitialize() {
    // Unsubscribing first keeps anything Dispose raises from marking the session won.
    UnsubscribeFinal();
    if (FinalWardrobeController* finale = m_finalWardrobeController.Get()) finale->Dispose();
    FightLevelInfo::DeInitialize();
}

void WardrobeLevelInfo::OnFinalFinished() {
    // Makes the handler run once per arming; IsFinalArmed is false from here on.
    UnsubscribeFinal();
    if (m_gameCoreDataModel && m_gameCoreDataModel->LastSessionData()) m_gameCoreDataModel->LastSessionData()->IsWin = true;
}

}  // namespace Mono::CustomLevels
