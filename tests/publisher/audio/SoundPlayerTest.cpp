// The tool's sound player as our content builds it: every sound type plays its clip, and the music switch
// pauses the audio listener, so that everything is silent while it is off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/TemplateAsset.h"
#include "engine/platform/audio/AudioDevice.h"
#include "engine/platform/audio/AudioSource.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/bridge/ADManager.h"

namespace publisher_test {
namespace {

using ZORIDE::AudioManager;
using ZORIDE::AudioSave;
using ZORIDE::AudioType;

// Builds the sound player from its content template, so the tests cover the clip assignments in
// the content as well as the code. The base rig supplies the runtime and the scripted host.
struct Player : Rig {
    AudioManager* player = nullptr;
    // With make set to false the content is indexed but no player is created, which leaves the
    // pointer null for the test of a missing player.
    explicit Player(bool make = true) {
        Index("audio");
        Index("publisher");
        if (!make) return;
        auto& catalogue = Rt().Get<engine::AssetCatalogue>();
        const engine::AssetLocation* location = catalogue.Find("Publisher/SoundPlayer");
        // A missing location or an asset of another type leaves the pointer null. Nothing is
        // instantiated then, and a test has to check player before using it.
        auto* asset = location ? dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*location)) : nullptr;
        if (asset) engine::Instantiate(*asset, nullptr);
        rt.Step();  // Start registers the items
        player = AudioManager::Instance(Rt());
    }
    // The null device makes no sound but records each clip it is given and whether it is paused,
    // which is what the tests inspect.
    engine::NullAudioDevice& Device() { return *Audio().NullDevice(); }
};

struct SoundCase {
    AudioType type;
    std::string clip;
};
// Prints the name of the sound type in failure messages instead of raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << ZORIDE::AudioTypeName(c.type); }

class EverySound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(EverySound, PlaysItsClipAndIsHeldSilentWhileTheMusicSwitchIsOff) {
    Player p;
    ASSERT_NE(p.player, nullptr);
    p.player->OpenAudio(GetParam().type);
    ASSERT_EQ(p.Device().CountPlayed(GetParam().clip), 1) << GetParam().clip;
    EXPECT_FALSE(p.Device().Played().back().paused);
    // SetAudio takes no on or off value: it flips the stored switch, which starts as on, so this
    // call turns the music off.
    AudioSave::SetAudio(p.Rt(), AudioType::BGM);
    p.player->OpenAudio(GetParam().type);
    // The clip is still handed to the device while the switch is off, so the count rises to 2. It
    // is silent only because the listener's pause holds it.
    ASSERT_EQ(p.Device().CountPlayed(GetParam().clip), 2);
    EXPECT_TRUE(p.Device().Played().back().paused);
}

// Each sound type has a row with its own clip, so two types wired to each other's clip would both
// fail. A new type needs a row here and an item in the content template. The test names come from
// the type names, which must therefore stay unique.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, EverySound,
    ::testing::Values(SoundCase{AudioType::BGM, "MusicLoop"}, SoundCase{AudioType::CLICK_BTN, "Click"},
                      SoundCase{AudioType::SOTRE_BUY, "StoreBuy"}, SoundCase{AudioType::STORE_SWITCH, "StoreSwitch"},
                      SoundCase{AudioType::GAME_RANDOM, "Random"}, SoundCase{AudioType::GAME_MOVE, "Move"},
                      SoundCase{AudioType::GAME_HIT, "Hit"}, SoundCase{AudioType::GAME_SKINS, "Skins"},
                      SoundCase{AudioType::GAME_PHOTO, "Photo"}, SoundCase{AudioType::GAME_WIN, "WinJingle"},
                      SoundCase{AudioType::GAME_LOSE, "LoseJingle"}, SoundCase{AudioType::MONEY_COLLECT, "Coin"},
                      SoundCase{AudioType::PROGRESS_UP, "ProgressUp"}, SoundCase{AudioType::GAME_SWITCH, "Switch"},
                      SoundCase{AudioType::GAME_SCORE, "Score"}, SoundCase{AudioType::LEVEL_WIN, "Fanfare"},
                      SoundCase{AudioType::LEVEL_LOSE, "LevelLose"}, SoundCase{AudioType::GAME_DANCE, "Dance"}),
    [](const auto& info) { return ZORIDE::AudioTypeName(info.param.type); });

TEST(AudioManager, TheMusicSwitchStartsOnAndTogglesThroughItsStoredInt) {
    Player p;
    EXPECT_FALSE(p.Audio().ListenerPause());
    EXPECT_TRUE(AudioSave::GetAudio(p.Rt(), AudioType::BGM));
    AudioSave::SetAudio(p.Rt(), AudioType::BGM);
    // The stored value is inverted: 1 means off and 0 means on. The default of -1 shows that a
    // value was really written and not just read as missing.
    EXPECT_EQ(p.Prefs().GetInt("BGM", -1), 1);
    EXPECT_TRUE(p.Audio().ListenerPause());
    AudioSave::SetAudio(p.Rt(), AudioType::BGM);
    EXPECT_EQ(p.Prefs().GetInt("BGM", -1), 0);
    EXPECT_FALSE(p.Audio().ListenerPause());
    EXPECT_EQ(p.player->Object().IsKeptAcrossSceneChanges(), true);
}

TEST(AudioManager, WithTheMusicOffAVideoLeavesTheListenerPaused) {
    Player p;
    // The switch is turned off before the video starts, so two reasons for the pause overlap. The
    // end of the video may lift only its own.
    AudioSave::SetAudio(p.Rt(), AudioType::BGM);
    p.ready["skin"] = true;
    // The video is opened on the publisher ad manager directly, without the placement manager in
    // between.
    Zv::ADManager::Instance(p.Rt())->OpenAd("skin", [](Zv::ADResult, const Zv::ADParam*) {});
    p.AnswerVideo("skin", 0);
    EXPECT_TRUE(p.Audio().ListenerPause());
}

TEST(AudioManager, MissingAndDuplicateItemsAreErrorsAndAMissingPlayerIsReportedOnce) {
    Player p(false);
    AudioManager::Play(p.Rt(), AudioType::CLICK_BTN);
    // The second call meets the same missing player but adds no error, so a sound played often
    // cannot flood the log.
    AudioManager::Play(p.Rt(), AudioType::CLICK_BTN);
    EXPECT_EQ(p.rt.Log().Count(engine::log::Level::Error), 1u);
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, "ERROR: AudioManager: Instance is NULL!"));

    // A player with two CLICK_BTN items and none for LEVEL_LOSE.
    engine::SceneObject* root = p.rt.Create("SoundPlayer");
    // The root stays inactive while its items are attached; otherwise the player could start with
    // an incomplete list.
    root->SetActive(false);
    auto* manager = root->AddComponent<AudioManager>();
    const engine::FieldInfo* items = manager->Type()->FindField("m_audioSource");
    // The order of the names matters: the item listed first is kept, and the later one is reported
    // by its object name.
    for (const char* name : {"First", "Second"}) {
        engine::SceneObject* child = p.rt.Create(name, &root->GetTransform());
        child->AddComponent<engine::AudioSource>();
        auto* item = child->AddComponent<ZORIDE::AudioItem>();
        const engine::FieldInfo* type = item->Type()->FindField("M_audioType");
        type->Type().SetInt64(type->Address(item->TypedSelf()), static_cast<int>(AudioType::CLICK_BTN));
        // The cast drops all type checking, so the vector type written here must match the
        // declaration of the field exactly.
        auto& list = *static_cast<std::vector<engine::Handle<ZORIDE::AudioItem>>*>(items->Address(manager->TypedSelf()));
        list.emplace_back(item);
    }
    root->SetActive(true);
    // Start runs in this step and registers the items, which is when the duplicate is found.
    p.rt.Step();
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error,
                                    "ERROR: AudioManager: Start: a second item of CLICK_BTN ('Second') is skipped"));
    // The duplicate costs only the second item; the first one still serves the type.
    EXPECT_TRUE(manager->HasAudio(AudioType::CLICK_BTN));
    // No item was made for this type, so the request ends in a logged error and no sound is
    // started.
    manager->OpenAudio(AudioType::LEVEL_LOSE);
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, "列表没有LEVEL_LOSE音效"));
}

}  // namespace
}  // namespace publisher_test
