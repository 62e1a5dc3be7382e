// The event's saved record: its stored text, the attempt counter and the sub-level to show.
#include "event/data/GameEventData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/TestRuntime.h"
#include "event/EventTestSupport.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "framework/storage/DateTime.h"

namespace {

using namespace event_test;
using Korvo::Modules::GameEvent::Configs::GameEventConfig;
using Korvo::Modules::GameEvent::Configs::GameEventLevelsConfig;
using Korvo::Modules::GameEvent::Data::GameEventData;
using Korvo::Modules::GameEvent::Data::GameEventDataExtension;

// Nothing is trimmed, so a newline at the end of a golden file counts in the comparison. A file
// that can't be opened gives an empty string, not an error, and shows up as a mismatch with the
// stored text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The macro has to expand to a string literal, as it is joined to the path by literal
// concatenation. The closing slash is needed because file names are appended directly.
const std::string kGoldenDir = POSEFIGHT_TEST_DATA "/event/saved/";

class GameEventDataTest : public ::testing::Test {
protected:
    // Runs when all members are built, so the bindings made by EventModels are in place before the
    // container starts and fills the command factories that loading and saving use.
    GameEventDataTest() { m_models.Start(); }

    engine::TestRuntime m_rt;
    modules_test::TempFolder m_folder;
    // Stays last: its initialiser uses the runtime and the folder above, and on destruction it
    // goes before both.
    EventModels m_models{m_rt.Rt(), m_folder.Path()};
};

TEST_F(GameEventDataTest, AFreshRecordIsStoredWithItsDefaultsFieldsFirstThenProperties) {
    // With nothing stored yet, Load creates the record and also writes it, which is why the text
    // can be compared without a save.
    m_models.Model().Load();
    EXPECT_TRUE(m_models.Model().JustCreate());
    EXPECT_EQ(m_models.Prefs().GetString(kEventDataKey), ReadFile(kGoldenDir + "GameEventDataFresh.saved.json"));
}

TEST_F(GameEventDataTest, APlayedRecordMatchesTheGoldenTextAndReadsBackMemberByMember) {
    GameEventDataModelT& model = m_models.Model();
    model.Load();
    GameEventData* data = model.Data();
    ASSERT_NE(data, nullptr);
    data->IsStartCountingDownToGameEvent = true;
    data->IsGameEventHasBegun = true;
    // Local times carry their offset from UTC; the fraction below a second is kept.
    data->EventStartDateTime = *framework::DateTime::FromParts(2026, 3, 5, 14, 30, 0, 1234567,
                                                               framework::DateTimeKind::Local, 120);
    // The last argument is the offset in minutes: -330 reads back as -05:30 and the 120 above as
    // +02:00. The fraction is in units of 100 ns, so 1234567 becomes .1234567, while a fraction of
    // 0 is left out of the text.
    data->EventFinishDateTime = *framework::DateTime::FromParts(2026, 3, 8, 9, 5, 7, 0,
                                                                framework::DateTimeKind::Local, -330);
    data->NoApplyedRewardIds = {"WeaponSetShopItemConfig_Nails_Mace-Pair"};
    data->CompletedGameEventNames = {"winter_cup", "spring_cup"};
    data->CurrentLevelNumber = 3;
    data->CurrentLevelIndex().SetValue(2);
    data->CurrentSubLevel().SetValue(1);
    data->PrevStepIndex = 1;
    model.IncAttemptsCount();  // saves
    // Both counts fall on level index 2, hence AttemptsLevel 2 and AttemptsCount 2 below.
    model.IncAttemptsCount();

    EXPECT_EQ(m_models.Prefs().GetString(kEventDataKey), ReadFile(kGoldenDir + "GameEventDataPlayed.saved.json"));

    // A new run reads it back.
    engine::TestRuntime next;
    // A second runtime with its own container over the same folder: what it reads can only have
    // come through the stored preferences, not from the first model's memory.
    EventModels reopened(next.Rt(), m_folder.Path());
    reopened.Start();
    GameEventDataModelT& loaded = reopened.Model();
    loaded.Load();
    EXPECT_FALSE(loaded.JustCreate());
    const GameEventData* back = loaded.Data();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsStartCountingDownToGameEvent);
    EXPECT_TRUE(back->IsGameEventHasBegun);
    EXPECT_EQ(back->EventStartDateTime.ToString(), "2026-03-05T14:30:00.1234567+02:00");
    EXPECT_EQ(back->EventStartDateTime.Kind(), framework::DateTimeKind::Local);
    EXPECT_EQ(back->EventFinishDateTime.ToString(), "2026-03-08T09:05:07-05:30");
    // The first model is still alive, so its record can serve as the expected value here.
    EXPECT_EQ(back->NoApplyedRewardIds, data->NoApplyedRewardIds);
    EXPECT_EQ(back->CompletedGameEventNames, data->CompletedGameEventNames);
    EXPECT_EQ(back->CurrentLevelNumber, 3);
    EXPECT_EQ(back->CurrentLevelIndex().Value(), 2);
    EXPECT_EQ(back->CurrentSubLevel().Value(), 1);
    EXPECT_EQ(back->AttemptsLevel, 2);
    EXPECT_EQ(back->AttemptsCount, 2);
    EXPECT_EQ(back->PrevStepIndex, 1);
    // The values of the running app are never stored.
    EXPECT_EQ(loaded.PromptLevelIndex(), -1);
    EXPECT_FALSE(loaded.WasReviewReset);
}

TEST_F(GameEventDataTest, AttemptsCountAtOneLevelAndStartAgainAtTheNext) {
    GameEventDataModelT& model = m_models.Model();
    model.Load();
    model.IncAttemptsCount();
    model.IncAttemptsCount();
    EXPECT_EQ(model.Data()->AttemptsLevel, 0);
    EXPECT_EQ(model.Data()->AttemptsCount, 2);
    // The counter belongs to one level: at index 1 the next count gives 1, not 3, and
    // AttemptsLevel follows to 1.
    model.Data()->CurrentLevelIndex().SetValue(1);
    model.IncAttemptsCount();
    EXPECT_EQ(model.Data()->AttemptsLevel, 1);
    EXPECT_EQ(model.Data()->AttemptsCount, 1);
    // Each count was saved.
    model.Load();
    EXPECT_EQ(model.Data()->AttemptsCount, 1);
}

TEST_F(GameEventDataTest, ANewPromptLevelForgetsThatTheHintsVideoWasWatched) {
    GameEventDataModelT& model = m_models.Model();
    // No Load is needed here: this flag and the prompt level belong to the model, not to the saved
    // record.
    model.IsAdsWasWatched = true;
    model.SetPromptLevelIndex(3);
    EXPECT_EQ(model.PromptLevelIndex(), 3);
    EXPECT_FALSE(model.IsAdsWasWatched);
}

TEST_F(GameEventDataTest, TheTargetSubLevelIsTheCurrentOneOrTheFirstWithAnErrorPastTheLevelsList) {
    m_rt.ExpectError("Can't start levelIndex(1) with subLevelIndex(3), because total sublevels 2");
    GameEventDataModelT& model = m_models.Model();
    model.Load();
    // Null when the test config can't be read, so the test stops at the assertions before anything
    // is dereferenced.
    GameEventConfig* config = LoadEventConfig(m_rt);
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->LevelsConfig(), nullptr);

    model.Data()->CurrentLevelIndex().SetValue(1);
    // Sub-level indices start at 0, so index 1 is the second one, b_2.
    model.Data()->CurrentSubLevel().SetValue(1);
    EXPECT_EQ(GameEventDataExtension::GetTargetLevelId(model, *config), "b_2");
    // The level has two sub-levels, so index 3 is out of range: it raises the error announced at
    // the top and falls back to the first, b_1.
    model.Data()->CurrentSubLevel().SetValue(3);
    EXPECT_EQ(GameEventDataExtension::GetTargetLevelId(model, *config), "b_1");
    // Past the list the built-in pick answers: the only repeating entry.
    model.Data()->CurrentLevelIndex().SetValue(5);
    // Back to 0, so that the first sub-level of the picked entry is asked for directly and not
    // reached through the fallback.
    model.Data()->CurrentSubLevel().SetValue(0);
    EXPECT_EQ(GameEventDataExtension::GetTargetLevelId(model, *config), "a_1");
}

}  // namespace
