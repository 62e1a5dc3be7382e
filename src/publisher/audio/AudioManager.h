#pragma once
// The publisher tool's sound player: one audio source per named sound (AudioType), and the music switch
// "BGM", which acts on the engine's audio-listener pause and so silences every sound at once.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace ZORIDE {

/// The sounds; a value's name is also the preferences key of its switch.
enum class AudioType : std::uint8_t {
    BGM = 0,
    CLICK_BTN = 1,
    SOTRE_BUY = 2,
    STORE_SWITCH = 3,
    GAME_RANDOM = 4,
    GAME_MOVE = 5,
    GAME_HIT = 6,
    GAME_SKINS = 7,
    GAME_PHOTO = 8,
    GAME_WIN = 9,
    GAME_LOSE = 10,
    MONEY_COLLECT = 11,
    PROGRESS_UP = 12,
    GAME_SWITCH = 13,
    GAME_SCORE = 14,
    LEVEL_WIN = 15,
    LEVEL_LOSE = 16,
    GAME_DANCE = 17,
};
inline constexpr int kAudioTypeCount = 18;

/// The value's name ("CLICK_BTN").
std::string AudioTypeName(AudioType type);

/// One sound: its type and the audio source on the same object.
class AudioItem final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AudioItem>& t);
    AudioType GetAudioType() const { return M_audioType; }
    /// The source on the same object, looked up once; nullptr when there is none.
    engine::AudioSource* audioSource();

private:
    AudioType M_audioType = AudioType::BGM;
    engine::Handle<engine::AudioSource> m_source;
    bool m_looked = false;
};

class AudioManager final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AudioManager>& t);
    /// The player set on creation; nullptr before it exists (an error the first time in a run).
    static AudioManager* Instance(engine::Runtime& runtime);
    /// Instance()->OpenAudio(type) when there is a player.
    static void Play(engine::Runtime& runtime, AudioType type);

    /// Plays the sound's source from its start; an error when the player has no item of that type.
    void OpenAudio(AudioType type);
    /// Re-applies the music switch to the listener.
    void SetAudioMute();
    /// True when an item of the type was registered.
    bool HasAudio(AudioType type) const { return audioSource.count(type) != 0; }

    void Awake() override;
    /// Registers the items in order (a second item of a type is an error and skipped), then applies the
    /// music switch.
    void Start() override;

private:
    std::vector<engine::Handle<AudioItem>> m_audioSource;
    std::map<AudioType, engine::Handle<engine::AudioSource>> audioSource;
};

/// The switch of a sound: the preferences int under its name, 0 or missing on, 1 off.
class AudioSave {
public:
    static bool GetAudio(engine::Runtime& runtime, AudioType type);
    /// Toggles the switch, then re-applies the music switch to the listener.
    static void SetAudio(engine::Runtime& runtime, AudioType type);
    /// Listener pause = the music switch is off.
    static void ApplyMusicSwitch(engine::Runtime& runtime);
};

}  // namespace ZORIDE

namespace Publisher {

/// Plays its sound when it starts.
class MonoAudio final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MonoAudio>& t);
    void Start() override;

private:
    ZORIDE::AudioType m_audioType = ZORIDE::AudioType::BGM;
};

}  // namespace Publisher

template <>
struct engine::EnumNames<ZORIDE::AudioType> {
    static std::span<const engine::EnumName> Get();
};
