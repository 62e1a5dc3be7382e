#pragma once
// The module framework's sound player: a source for one-shot sounds and a looping source for music, named
// sounds from the audio database, and the player's sound and music switches in the preferences store
// ("AudioManager_IsSoundActive", "AudioManager_IsMusicActive": 1 on, 0 off, missing on).
//
// When the application pauses, both switches are written off and both sources muted; when it resumes, the
// switches are put back as they were at the pause (a switch the player had turned off stays off).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/HandleField.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "modules/audio/AudioDatabase.h"
#include "modules/audio/ChangeMusicCommand.h"
#include "modules/audio/IAudioManager.h"
#include "modules/audio/PlaySoundCommand.h"

namespace engine {
class PreferencesService;
}

namespace Modules::Core::Modules::Scripts::Audio {

class AudioManager final : public engine::Component, public IAudioManager {
public:
    static constexpr const char* kSoundActiveKey = "AudioManager_IsSoundActive";
    static constexpr const char* kMusicActiveKey = "AudioManager_IsMusicActive";

    AudioManager();
    ~AudioManager() override;
    static void Describe(engine::TypeBuilder<AudioManager>& t);

    bool CanPlay() const override { return m_canPlay; }
    void SetCanPlay(bool canPlay) override { m_canPlay = canPlay; }
    /// Nothing while the cooldown runs or CanPlay is false, for an empty name, or for a name the database
    /// does not hold (no log). A cooldown above 0 starts the one cooldown timer of every sound.
    void PlaySound(const std::string& soundName, float pitch, float cooldown) override;
    /// Nothing while CanPlay is false. A change that still runs stops where it is and never completes.
    void PlayMusic(const std::string& musicName, float fadeTime) override;
    bool IsSoundActive() const override;
    /// Writes the switch and mutes (off) or unmutes (on) the sounds source.
    void SetIsSoundActive(bool active) override;
    bool IsMusicActive() const override;
    void SetIsMusicActive(bool active) override;

    /// Write the sound switch off (on) and mute (unmute) the sounds source.
    void MuteSounds() { SetIsSoundActive(false); }
    void UnMuteSounds() { SetIsSoundActive(true); }
    void MuteMusic() { SetIsMusicActive(false); }
    void UnMuteMusic() { SetIsMusicActive(true); }
    /// Mute or unmute the source only; the switch is not written.
    void OnSoundActiveChanged(bool active);
    void OnMusicActiveChanged(bool active);

    /// Seconds of game time left before sounds play again.
    float CooldownTimer() const { return m_cooldownTimer; }
    /// The music change that runs; nullptr when none does.
    ChangeMusicCommand* RunningMusicChange() const { return m_changeMusicCommand.get(); }
    engine::AudioSource* SoundsSource() const { return soundsSource.Get(); }
    engine::AudioSource* MusicSource() const { return musicSource.Get(); }

    /// The music source loops; each source is muted unless its switch is on.
    void Awake() override;
    /// Runs the cooldown down by the frame's game time.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    /// A pause that is still on at exit gives the switches back first, so the next run starts as the player
    /// left them.
    void OnApplicationQuit() override;

private:
    struct Switches {
        bool sound;
        bool music;
    };
    bool ReadSwitch(const char* key) const;
    void WriteSwitch(const char* key, bool on);
    static void MuteSource(const engine::Handle<engine::AudioSource>& source, bool mute);

    IAudioDatabase* m_audioDatabase = nullptr;
    PlaySoundCommand::Factory* m_playSoundCommandFactory = nullptr;
    ChangeMusicCommand::Factory* m_changeMusicCommandFactory = nullptr;
    engine::PreferencesService* m_preferences = nullptr;  // the switches; both on without it
    engine::Handle<engine::AudioSource> soundsSource;
    engine::Handle<engine::AudioSource> musicSource;

    std::unique_ptr<ChangeMusicCommand> m_changeMusicCommand;
    std::unique_ptr<ChangeMusicCommand> m_finishedMusicChange;  // completed; freed outside its own callback
    std::vector<std::unique_ptr<PlaySoundCommand>> m_playSoundCommands;  // waiting for their clip
    float m_cooldownTimer = 0.0f;
    bool m_canPlay = true;
    std::optional<Switches> m_switchesAtPause;
};

}  // namespace Modules::Core::Modules::Scripts::Audio
