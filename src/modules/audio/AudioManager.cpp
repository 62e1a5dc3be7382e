/*
 * Plays named sounds and music through two sources and keeps the player's switches in the
 * preferences. A name is looked up in the database, and the entry goes to a new command that does
 * the playing. The manager owns these commands while they run, and Update frees the finished ones.
 * The switches only mute the sources, so sounds and music changes still run while muted. Pausing
 * the application overwrites the stored switches, with the player's values held in
 * m_switchesAtPause until resume or quit.
 */
#include "modules/audio/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/time/Runtime.h"

namespace Modules::Core::Modules::Scripts::Audio {

// Without update ticks the cooldown would not run down and finished commands would stay in memory.
AudioManager::AudioManager() { SetTicks(engine::kTickUpdate); }
AudioManager::~AudioManager() = default;

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.AudioManager").Base<engine::Component>().Interface<IAudioManager>();
    t.Inject(&AudioManager::m_audioDatabase);
    t.Inject(&AudioManager::m_playSoundCommandFactory);
    t.Inject(&AudioManager::m_changeMusicCommandFactory);
    t.Inject(&AudioManager::m_preferences);
    t.Field("soundsSource", &AudioManager::soundsSource);
    t.Field("musicSource", &AudioManager::musicSource);
}

bool AudioManager::ReadSwitch(const char* key) const {
    // A missing key reads as 1, and any stored value other than 1 counts as off.
    return !m_preferences || m_preferences->Store().GetInt(key, 1) == 1;
}

void AudioManager::WriteSwitch(const char* key, bool on) {
    if (m_preferences) m_preferences->Store().SetInt(key, on ? 1 : 0);
}

void AudioManager::MuteSource(const engine::Handle<engine::AudioSource>& source, bool mute) {
    if (engine::AudioSource* s = source.Get()) s->SetMute(mute);
}

void AudioManager::Awake() {
    if (!soundsSource.Get()) engine::log::Error("ERROR: AudioManager: Awake: soundsSource is NULL! Sounds are silent.");
    if (!musicSource.Get()) engine::log::Error("ERROR: AudioManager: Awake: musicSource is NULL! Music is silent.");
    if (engine::AudioSource* music = musicSource.Get()) music->SetLoop(true);
    MuteSource(soundsSource, !ReadSwitch(kSoundActiveKey));
    MuteSource(musicSource, !ReadSwitch(kMusicActiveKey));
}

void AudioManager::Update() {
    // The timer may end slightly below zero, which PlaySound treats as run out: 0.01 left and a
    // frame of 0.016 give -0.006.
    if (m_cooldownTimer > 0.0f) m_cooldownTimer -= Rt().Time().DeltaTime();
    std::erase_if(m_playSoundCommands, [](const auto& c) { return c->IsCompleted(); });
    // Update is outside the command's completion callback, so the command parked there can be
    // freed now.
    m_finishedMusicChange.reset();
}

bool AudioManager::IsSoundActive() const { return ReadSwitch(kSoundActiveKey); }

void AudioManager::SetIsSoundActive(bool active) {
    WriteSwitch(kSoundActiveKey, active);
    MuteSource(soundsSource, !active);
}

bool AudioManager::IsMusicActive() const { return ReadSwitch(kMusicActiveKey); }

void AudioManager::SetIsMusicActive(bool active) {
    WriteSwitch(kMusicActiveKey, active);
    MuteSource(musicSource, !active);
}

void AudioManager::OnSoundActiveChanged(bool active) { MuteSource(soundsSource, !active); }
void AudioManager::OnMusicActiveChanged(bool active) { MuteSource(musicSource, !active); }

void AudioManager::PlaySound(const std::string& soundName, float pitch, float cooldown) {
    if (m_cooldownTimer > 0.0f || !m_canPlay) return;
    if (soundName.empty()) return;
    AudioConfig* config = m_audioDatabase ? m_audioDatabase->GetSoundByName(soundName) : nullptr;
    if (!config) return;
    if (!m_playSoundCommandFactory) {
        engine::log::Error("ERROR: AudioManager: PlaySound: the PlaySoundCommand factory is NULL! '" + soundName +
                           "' does not play.");
        return;
    }
    std::unique_ptr<PlaySoundCommand> command = m_playSoundCommandFactory->Create(soundsSource.Get(), config, pitch);
    command->Execute();
    // A command that completed inside Execute is freed at the end of this function; one still
    // waiting is kept until Update sees it complete.
    if (!command->IsCompleted()) m_playSoundCommands.push_back(std::move(command));
    // The cooldown starts only after a command was made and executed; an unknown name returns
    // earlier and blocks nothing.
    if (cooldown > 0.0f) m_cooldownTimer = cooldown;
}

void AudioManager::PlayMusic(const std::string& musicName, float fadeTime) {
    if (!m_canPlay) return;
    // Unlike in PlaySound, a null entry is passed on: an unknown name fades out and stops the
    // current music.
    AudioConfig* config = m_audioDatabase ? m_audioDatabase->GetSoundByName(musicName) : nullptr;
    // The old change must stop first, or two routines would set the volume of the same source.
    if (m_changeMusicCommand) {
        m_changeMusicCommand->Destroy();
        m_changeMusicCommand.reset();
    }
    if (!m_changeMusicCommandFactory) {
        engine::log::Error("ERROR: AudioManager: PlayMusic: the ChangeMusicCommand factory is NULL! The music does "
                           "not change.");
        return;
    }
    m_changeMusicCommand = m_changeMusicCommandFactory->Create(musicSource.Get(), config, fadeTime);
    ChangeMusicCommand* command = m_changeMusicCommand.get();
    // The listener is added before Execute because the command can complete inside that call, for
    // example when the music source is missing.
    command->AddCompleted([this, command](auto&, bool) {
        // Completion runs inside the command: it is freed later, not here.
        if (m_changeMusicCommand.get() == command) m_finishedMusicChange = std::move(m_changeMusicCommand);
    });
    command->Execute();
}

void AudioManager::OnApplicationPause(bool paused) {
    if (paused) {
        // A second pause without a resume keeps the switches of the first.
        if (!m_switchesAtPause) m_switchesAtPause = Switches{IsSoundActive(), IsMusicActive()};
        SetIsSoundActive(false);
        SetIsMusicActive(false);
        return;
    }
    // A resume without an earlier pause falls back to the current switches and so writes them back
    // unchanged.
    const Switches restore = m_switchesAtPause.value_or(Switches{IsSoundActive(), IsMusicActive()});
    m_switchesAtPause.reset();
    SetIsSoundActive(restore.sound);
    SetIsMusicActive(restore.music);
}

void AudioManager::OnApplicationQuit() {
    if (m_switchesAtPause) OnApplicationPause(false);
}

}  // namespace Modules::Core::Modules::Scripts::Audio
