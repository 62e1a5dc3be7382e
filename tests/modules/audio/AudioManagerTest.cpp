// The module framework's audio manager as the game installs it: the content's installer, manager template,
// database and clips, on the null audio device.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkTypes.h"
#include "modules/ModulesTestSupport.h"
#include "modules/ModulesTypes.h"
#include "modules/audio/AudioInstaller.h"
#include "modules/audio/AudioManager.h"
#include "modules/audio/ButtonClickSound.h"

namespace ModulesTests::Audio {
namespace {

namespace fs = std::filesystem;
using Modules::Core::Modules::Scripts::Audio::AudioManager;
using Modules::Core::Modules::Scripts::Audio::ButtonClickSound;
using Modules::Core::Modules::Scripts::Audio::IAudioManager;

constexpr const char* kSoundKey = "AudioManager_IsSoundActive";
constexpr const char* kMusicKey = "AudioManager_IsMusicActive";
constexpr const char* kGameInstaller = "aaa83df3cc21403c958f4e1711bda848";
constexpr const char* kBrokenInstaller = "a0d10000000000000000000000000b03";
constexpr const char* kNoDatabaseInstaller = "a0d10000000000000000000000000b04";

fs::path GameContent(const std::string& sub) {
    return (fs::path(POSEFIGHT_TEST_DATA) / "../../content" / sub).lexically_normal();
}

/// A project container with one audio installer from content, its preferences in `prefs`, frames of 1/64 s.
struct AudioProject {
    engine::TestRuntime rt{1.0f / 64.0f};
    AudioManager* manager = nullptr;

    explicit AudioProject(const fs::path& prefs, const char* installer = kGameInstaller) {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Modules::Core::RegisterModulesTypes();
        rt.Rt().Get<engine::PreferencesService>().Open(prefs);
        Catalogue().Index(GameContent("audio"));
        Catalogue().Index(GameContent("modules/audio"));
        Catalogue().Index(fs::path(POSEFIGHT_TEST_DATA) / "modules/audio");
        engine::ProjectContext& project = rt.Rt().Get<engine::ProjectContext>();
        if (const engine::AssetLocation* location = Catalogue().FindByGuid(installer))
            if (auto* asset = dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*location)))
                if (engine::SceneObject* root = engine::Instantiate(*asset, nullptr))
                    project.TemplateInstallers().push_back(root->GetComponent<engine::InstallerComponent>());
        project.Install();
        manager = project.GetContainer().TryResolve<AudioManager>();
    }

    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::Preferences& Prefs() { return rt.Rt().Get<engine::PreferencesService>().Store(); }
    engine::NullAudioDevice& Null() { return *rt.Rt().Get<engine::AudioSystem>().NullDevice(); }
    engine::AudioSource& Sounds() { return *manager->SoundsSource(); }
    engine::AudioSource& Music() { return *manager->MusicSource(); }
};

TEST(AudioInstaller, BindsTheManagerOfANewTemplateInstanceAtOnceWithItsSourcesAndFactories) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    ASSERT_NE(p.manager, nullptr);
    EXPECT_EQ(p.Container().TryResolve<IAudioManager>(), static_cast<IAudioManager*>(p.manager));
    EXPECT_TRUE(p.manager->IsActiveAndEnabled());  // made when the container started, not on first use
    EXPECT_EQ(p.Sounds().Object().Name(), "Sounds");
    EXPECT_EQ(p.Music().Object().Name(), "Music");
    EXPECT_TRUE(p.Music().Loop());
    EXPECT_EQ(p.rt.Log().Count(engine::log::Level::Error), 0u);
    EXPECT_EQ(p.rt.Log().Count(engine::log::Level::Warning), 0u);
}

TEST(AudioInstaller, WithoutADatabaseItSaysSoAndEveryNameIsSilent) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path(), kNoDatabaseInstaller);
    p.rt.ExpectError("ERROR: AudioInstaller: InstallBindings: audioDatabase is NULL! No sound has a clip.");
    ASSERT_NE(p.manager, nullptr);
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, "ERROR: AudioInstaller: InstallBindings: audioDatabase is NULL!"));
    p.manager->PlaySound("Click", 1.0f, 0.0f);
    EXPECT_TRUE(p.Null().Played().empty());
}

// Done-when: a button click plays its clip once through the null device.
TEST(ButtonClickSound, AClickPlaysTheButtonsSoundOnceOnTheSoundsSource) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    engine::SceneObject* object = p.rt.Create("OkButton");
    object->SetActive(false);
    auto* button = object->AddComponent<engine::Button>();
    auto* click = object->AddComponent<ButtonClickSound>();
    const engine::FieldInfo* field = engine::TypeOf<ButtonClickSound>().FindField("soundName");
    *static_cast<std::string*>(field->Address(click->TypedSelf())) = "Click";
    p.Container().InjectTree(*object);
    object->SetActive(true);
    p.rt.Step();

    button->OnClick().Invoke();
    ASSERT_EQ(p.Null().Played().size(), 1u);
    const engine::AudioPlayRecord& played = p.Null().Played()[0];
    EXPECT_EQ(played.clip, "Click");
    EXPECT_EQ(played.source, "Sounds");
    EXPECT_TRUE(played.oneShot);
    EXPECT_FLOAT_EQ(played.pitch, 1.0f);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_TRUE(played.Audible());

    // Gone with its object, it hears no more clicks.
    engine::Destroy(click);
    button->OnClick().Invoke();
    EXPECT_EQ(p.Null().Played().size(), 1u);
}

TEST(ButtonClickSound, WithoutAButtonOrAManagerItSaysSoAndStaysQuiet) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    p.rt.ExpectError("ERROR: ButtonClickSound: Awake: the object 'Label' has no Button! Its clicks play no sound.");
    p.rt.Create("Label")->AddComponent<ButtonClickSound>();
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error,
                                    "ERROR: ButtonClickSound: Awake: the object 'Label' has no Button!"));
    engine::SceneObject* loose = p.rt.Create("Loose");
    auto* button = loose->AddComponent<engine::Button>();
    loose->AddComponent<ButtonClickSound>();  // never injected
    button->OnClick().Invoke();
    button->OnClick().Invoke();
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Warning, "no audio manager is bound for 'Loose'"));
    std::size_t warnings = 0;
    for (const auto& e : p.rt.Log().Entries()) warnings += e.text.find("no audio manager") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(p.Null().Played().empty());
}

// ---- the cooldown ------------------------------------------------------------------------------------

struct Cooldown {
    const char* name;
    float timeScale;
    int framesLater;  // frames of 1/64 s after the sound with the 0.5 s cooldown
    bool secondPlays;
};

void PrintTo(const Cooldown& c, std::ostream* os) { *os << c.name; }

class AudioManagerCooldown : public ::testing::TestWithParam<Cooldown> {};

// Done-when: a sound played with a cooldown silences every sound for that long, in game time.
TEST_P(AudioManagerCooldown, SilencesEverySoundUntilItHasRunDown) {
    const Cooldown& c = GetParam();
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    p.rt.Time().SetTimeScale(c.timeScale);
    p.manager->PlaySound("Click", 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(p.manager->CooldownTimer(), 0.5f);
    p.rt.Step(c.framesLater);
    p.manager->PlaySound("Music", 1.0f, 0.0f);  // another name: the timer is one for all
    EXPECT_EQ(p.Null().CountPlayed("Click"), 1);
    EXPECT_EQ(p.Null().CountPlayed("MusicLoop"), c.secondPlays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AudioManager, AudioManagerCooldown,
                         ::testing::Values(Cooldown{"TwoTenthsLater", 1.0f, 13, false},
                                           Cooldown{"JustBeforeTheEnd", 1.0f, 31, false},
                                           Cooldown{"AtTheEnd", 1.0f, 32, true},
                                           Cooldown{"SlowMotionStretchesIt", 0.5f, 63, false},
                                           Cooldown{"SlowMotionEnd", 0.5f, 64, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManager, CanPlayOffEmptyAndUnknownNamesPlayNothingAndLogNothing) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    p.manager->SetCanPlay(false);
    p.manager->PlaySound("Click", 1.0f, 0.5f);
    p.manager->PlayMusic("Music", 0.0f);
    EXPECT_FLOAT_EQ(p.manager->CooldownTimer(), 0.0f);  // nothing ran, not even the cooldown
    EXPECT_EQ(p.manager->RunningMusicChange(), nullptr);
    p.manager->SetCanPlay(true);
    p.manager->PlaySound("", 1.0f, 0.5f);
    p.manager->PlaySound("click", 1.0f, 0.5f);  // names match exactly
    EXPECT_FLOAT_EQ(p.manager->CooldownTimer(), 0.0f);
    EXPECT_TRUE(p.Null().Played().empty());
    EXPECT_EQ(p.rt.Log().Count(engine::log::Level::Error) + p.rt.Log().Count(engine::log::Level::Warning), 0u);
}

TEST(AudioManager, PlaySoundSetsTheSourcesPitchAndPlaysAtTheEntrysVolume) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path(), kBrokenInstaller);
    p.manager->PlaySound("Click", 1.5f, 0.0f);
    ASSERT_EQ(p.Null().Played().size(), 1u);
    // The first entry of the name wins; the source keeps the pitch.
    EXPECT_EQ(p.Null().Played()[0].clip, "Click");
    EXPECT_FLOAT_EQ(p.Null().Played()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(p.Null().Played()[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(p.Sounds().Pitch(), 1.5f);
}

// ---- the music ---------------------------------------------------------------------------------------

struct FadeFrame {
    int frame;       // frames stepped since the call
    float volume;    // of the music source after that frame
    bool playing;
    bool completed;  // the change has ended (the manager forgot it)
};

struct Fade {
    const char* name;
    bool musicPlaysFirst;  // the Music entry (volume 0.6) plays at full volume when the change is asked for
    const char* to;        // the name asked for
    float fadeTime;
    std::vector<FadeFrame> frames;
};

void PrintTo(const Fade& c, std::ostream* os) { *os << c.name; }

class AudioManagerMusic : public ::testing::TestWithParam<Fade> {};

// Done-when: the music change's fade, frame by frame. Frames are 1/16 s; the frame before the call was one too,
// and a fade-out takes its first step inside the call with that frame's time.
TEST_P(AudioManagerMusic, FadesFrameByFrame) {
    const Fade& c = GetParam();
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    p.rt.SetFrameDelta(1.0f / 16.0f);
    p.rt.Step();
    if (c.musicPlaysFirst) {
        p.manager->PlayMusic("Music", 0.0f);
        p.rt.Step(2);
        ASSERT_FLOAT_EQ(p.Music().Volume(), 0.6f);
        ASSERT_EQ(p.manager->RunningMusicChange(), nullptr);
        p.Music().SetVolume(1.0f);
    }
    p.manager->PlayMusic(c.to, c.fadeTime);
    ASSERT_NE(p.manager->RunningMusicChange(), nullptr);
    int stepped = 0;
    for (const FadeFrame& f : c.frames) {
        p.rt.Step(f.frame - stepped);
        stepped = f.frame;
        EXPECT_FLOAT_EQ(p.Music().Volume(), f.volume) << "frame " << f.frame;
        EXPECT_EQ(p.Music().IsPlaying(), f.playing) << "frame " << f.frame;
        EXPECT_EQ(p.manager->RunningMusicChange() == nullptr, f.completed) << "frame " << f.frame;
    }
    EXPECT_EQ(p.rt.Log().Count(engine::log::Level::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioManagerMusic,
    ::testing::Values(
        // From silence: no fade-out; the clip starts at 0 and rises to 0.6 over 0.125 s from the next frame.
        Fade{"FadeInFromSilence", false, "Music", 0.125f,
             {{0, 0.0f, true, false}, {1, 0.3f, true, false}, {2, 0.6f, true, false}, {3, 0.6f, true, true}}},
        // A name the database lacks: the music fades out over the fade time and stops; the change completes.
        Fade{"MissingNameFadesOutToSilence", true, "Nothing", 0.125f,
             {{0, 0.5f, true, false}, {1, 0.0f, true, false}, {2, 0.0f, false, true}}},
        // Music to music: out from where it was, then in to the entry's volume.
        Fade{"MusicToMusic", true, "Music", 0.125f,
             {{0, 0.5f, true, false}, {1, 0.0f, true, false}, {2, 0.0f, true, false}, {3, 0.3f, true, false},
              {4, 0.6f, true, false}, {5, 0.6f, true, true}}},
        // A fade time of 0 switches at once; the new clip reaches its volume one frame after it starts.
        Fade{"ZeroFadeSwitchesAtOnce", true, "Music", 0.0f, {{0, 0.0f, true, false}, {1, 0.6f, true, true}}},
        // Overshooting frames stop at the ends of the fades.
        Fade{"FadeShorterThanAFrame", true, "Music", 0.05f,
             {{0, 0.0f, true, false}, {1, 0.0f, true, false}, {2, 0.6f, true, false}, {3, 0.6f, true, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManager, ASecondMusicChangeStopsTheFirstWhereItWasAndStartsFromThatVolume) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    p.rt.SetFrameDelta(1.0f / 16.0f);
    p.manager->PlayMusic("Music", 0.0f);
    p.rt.Step(2);
    EXPECT_EQ(p.manager->RunningMusicChange(), nullptr);
    p.manager->PlayMusic("Nothing", 0.25f);  // out over four frames: 0.6, then 0.45 inside the call
    auto* first = p.manager->RunningMusicChange();
    bool firstCompleted = false;
    first->AddCompleted([&](auto&, bool) { firstCompleted = true; });
    p.rt.Step();
    EXPECT_FLOAT_EQ(p.Music().Volume(), 0.3f);
    p.manager->PlayMusic("Music", 0.25f);  // the first is dropped; out again from 0.3: 0.225 inside the call
    EXPECT_FLOAT_EQ(p.Music().Volume(), 0.225f);
    p.rt.Step(20);
    EXPECT_FALSE(firstCompleted);
    EXPECT_FLOAT_EQ(p.Music().Volume(), 0.6f);
    EXPECT_TRUE(p.Music().IsPlaying());
    EXPECT_EQ(p.manager->RunningMusicChange(), nullptr);
}

// ---- the switches ------------------------------------------------------------------------------------

TEST(AudioManager, AFreshInstallHasBothSwitchesOnAndBothSourcesUnmuted) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    EXPECT_FALSE(p.Prefs().HasKey(kSoundKey));
    EXPECT_FALSE(p.Prefs().HasKey(kMusicKey));
    EXPECT_TRUE(p.manager->IsSoundActive());
    EXPECT_TRUE(p.manager->IsMusicActive());
    EXPECT_FALSE(p.Sounds().Mute());
    EXPECT_FALSE(p.Music().Mute());
}

// Done-when: the switches persist across a restart of the runtime.
TEST(AudioManager, SwitchesPersistAcrossARestartAndMuteTheirSourceFromTheStart) {
    modules_test::TempFolder prefs;
    {
        AudioProject first(prefs.Path());
        first.manager->SetIsSoundActive(false);
        EXPECT_TRUE(first.Sounds().Mute());
        EXPECT_EQ(first.Prefs().GetInt(kSoundKey, -1), 0);
        EXPECT_EQ(first.Prefs().GetInt(kMusicKey, -1), -1);
    }
    AudioProject second(prefs.Path());
    EXPECT_FALSE(second.manager->IsSoundActive());
    EXPECT_TRUE(second.manager->IsMusicActive());
    EXPECT_TRUE(second.Sounds().Mute());
    EXPECT_FALSE(second.Music().Mute());
    // A muted sounds source still plays, in silence.
    second.manager->PlaySound("Click", 1.0f, 0.0f);
    ASSERT_EQ(second.Null().Played().size(), 1u);
    EXPECT_TRUE(second.Null().Played()[0].muted);

    second.manager->UnMuteSounds();
    second.manager->MuteMusic();
    EXPECT_EQ(second.Prefs().GetInt(kSoundKey, -1), 1);
    EXPECT_EQ(second.Prefs().GetInt(kMusicKey, -1), 0);
    EXPECT_FALSE(second.Sounds().Mute());
    EXPECT_TRUE(second.Music().Mute());
    // The change handlers act on the sources only.
    second.manager->OnMusicActiveChanged(true);
    EXPECT_FALSE(second.Music().Mute());
    EXPECT_EQ(second.Prefs().GetInt(kMusicKey, -1), 0);
}

struct PauseCase {
    const char* name;
    bool sound;  // the switches before the pause
    bool music;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class AudioManagerPause : public ::testing::TestWithParam<PauseCase> {};

// Done-when: the switches survive a pause and resume. While paused both are written off and both sources
// muted; the resume gives back what the player had, and CanPlay is not touched.
TEST_P(AudioManagerPause, BothSwitchesGoOffAndComeBackAsTheyWere) {
    const PauseCase& c = GetParam();
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path());
    p.manager->SetIsSoundActive(c.sound);
    p.manager->SetIsMusicActive(c.music);
    p.manager->SetCanPlay(false);
    auto& app = p.rt.Rt().Get<engine::ApplicationState>();
    app.SetPaused(true);
    EXPECT_EQ(p.Prefs().GetInt(kSoundKey, -1), 0);
    EXPECT_EQ(p.Prefs().GetInt(kMusicKey, -1), 0);
    EXPECT_TRUE(p.Sounds().Mute());
    EXPECT_TRUE(p.Music().Mute());
    p.manager->OnApplicationPause(true);  // a second pause keeps what the first saw
    app.SetPaused(false);
    EXPECT_EQ(p.manager->IsSoundActive(), c.sound);
    EXPECT_EQ(p.manager->IsMusicActive(), c.music);
    EXPECT_EQ(p.Sounds().Mute(), !c.sound);
    EXPECT_EQ(p.Music().Mute(), !c.music);
    EXPECT_FALSE(p.manager->CanPlay());
}

INSTANTIATE_TEST_SUITE_P(AudioManager, AudioManagerPause,
                         ::testing::Values(PauseCase{"BothOn", true, true}, PauseCase{"SoundOff", false, true},
                                           PauseCase{"MusicOff", true, false}, PauseCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManager, QuittingWhilePausedGivesTheSwitchesBackForTheNextRun) {
    modules_test::TempFolder prefs;
    {
        AudioProject p(prefs.Path());
        p.manager->SetIsMusicActive(false);
        auto& app = p.rt.Rt().Get<engine::ApplicationState>();
        app.SetPaused(true);
        app.Quit();
    }
    AudioProject next(prefs.Path());
    EXPECT_TRUE(next.manager->IsSoundActive());
    EXPECT_FALSE(next.manager->IsMusicActive());
}

// ---- bad clips ---------------------------------------------------------------------------------------

struct BadClip {
    const char* name;
    const char* error;  // logged when the sound is asked for (by the sound's and the music's command)
};

void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

class AudioManagerBadClip : public ::testing::TestWithParam<BadClip> {};

// Done-when: a missing or unreadable clip is an error in the log and the game goes on silent.
TEST_P(AudioManagerBadClip, IsAnErrorThenSilenceAndTheGameGoesOn) {
    modules_test::TempFolder prefs;
    AudioProject p(prefs.Path(), kBrokenInstaller);
    p.rt.ExpectError(GetParam().error);
    ASSERT_NE(p.manager, nullptr);
    p.rt.Log().Clear();
    p.manager->PlaySound(GetParam().name, 1.0f, 0.0f);
    p.manager->PlayMusic(GetParam().name, 0.0f);
    p.rt.Step(3);
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, GetParam().error));
    EXPECT_TRUE(p.Null().Played().empty());
    EXPECT_FALSE(p.Music().IsPlaying());
    EXPECT_EQ(p.manager->RunningMusicChange(), nullptr);  // the change ran to its end, in silence
    p.manager->PlaySound("Click", 1.0f, 0.0f);
    EXPECT_EQ(p.Null().CountPlayed("Click"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AudioManager, AudioManagerBadClip,
    ::testing::Values(BadClip{"Broken", "Error on load audio clip by key 'a0d10000000000000000000000000b01'"},
                      BadClip{"Missing", "Error on load audio clip by key 'a0d10000000000000000000000000bff'"},
                      BadClip{"NoClip", "the sound 'NoClip' has no audioClip"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ModulesTests::Audio
