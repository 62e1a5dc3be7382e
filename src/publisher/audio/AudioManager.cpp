/*
 * Plays named sounds and keeps their on/off switches. AudioManager registers itself in Awake and
 * fills its type-to-source map in Start, from which OpenAudio then plays. AudioSave stores each
 * switch in the preferences under the sound's name and applies the BGM one to the audio listener.
 * MonoAudio is a small client that plays one sound through the registered player.
 */
#include "publisher/audio/AudioManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/platform/audio/AudioSource.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "publisher/singletons/StaticInstance.h"

std::span<const engine::EnumName> engine::EnumNames<ZORIDE::AudioType>::Get() {
    static constexpr EnumName kNames[] = {
        {0, "BGM"},           {1, "CLICK_BTN"},    {2, "SOTRE_BUY"},    {3, "STORE_SWITCH"}, {4, "GAME_RANDOM"},
        {5, "GAME_MOVE"},     {6, "GAME_HIT"},     {7, "GAME_SKINS"},   {8, "GAME_PHOTO"},   {9, "GAME_WIN"},
        {10, "GAME_LOSE"},    {11, "MONEY_COLLECT"}, {12, "PROGRESS_UP"}, {13, "GAME_SWITCH"}, {14, "GAME_SCORE"},
        {15, "LEVEL_WIN"},    {16, "LEVEL_LOSE"},  {17, "GAME_DANCE"},
    };
    return kNames;
}

namespace ZORIDE {

std::string AudioTypeName(AudioType type) {
    for (const engine::EnumName& n : engine::EnumNames<AudioType>::Get())
        if (n.value == static_cast<std::int64_t>(type)) return std::string(n.name);
    // A value outside the table becomes its number, such as "18", so log lines and preferences
    // keys stay distinct.
    return std::to_string(static_cast<int>(type));
}

void AudioItem::Describe(engine::TypeBuilder<AudioItem>& t) {
    t.Name("ZORIDE.AudioItem").Base<engine::Component>();
    t.Field("M_audioType", &AudioItem::M_audioType);
}

engine::AudioSource* AudioItem::audioSource() {
    // A separate flag records the lookup, so an object without a source isn't searched again on
    // every call.
    if (!m_looked) {
        m_looked = true;
        m_source = Object().GetComponent<engine::AudioSource>();
    }
    return m_source.Get();
}

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Name("ZORIDE.AudioManager").Base<engine::Component>();
    t.Field("m_audioSource", &AudioManager::m_audioSource);
    t.Inject(&AudioManager::m_instances);
    t.Inject(&AudioManager::m_save);
}

AudioManager* AudioManager::Instance(Publisher::StaticInstances& instances) {
    AudioManager* player = Publisher::StaticInstance<AudioManager>::Get(instances);
    // FirstMiss is asked only when the player is missing, which keeps repeated early calls from
    // flooding the log.
    if (!player && instances.FirstMiss(typeid(AudioManager)))
        engine::log::Error("ERROR: AudioManager: Instance is NULL! No sound plays before the sound player exists.");
    return player;
}

void AudioManager::Play(Publisher::StaticInstances& instances, AudioType type) {
    if (AudioManager* player = Instance(instances)) player->OpenAudio(type);
}

void AudioManager::Awake() {
    if (m_instances.Get()) Publisher::StaticInstance<AudioManager>::Set(*m_instances.Get(), this);
    // The player survives scene changes, so the registered instance and its map stay usable in the
    // next scene.
    World().DontDestroyOnLoad(&Object());
}

void AudioManager::Start() {
    for (const engine::Handle<AudioItem>& handle : m_audioSource) {
        AudioItem* item = handle.Get();
        if (!item) {
            engine::log::Error("ERROR: AudioManager: Start: an entry of m_audioSource is NULL! Skipped.");
            continue;
        }
        if (audioSource.count(item->GetAudioType())) {
            engine::log::Error("ERROR: AudioManager: Start: a second item of " + AudioTypeName(item->GetAudioType()) + " ('" +
                               item->Object().Name() + "') is skipped; the first one plays.");
            continue;
        }
        // An item without a source is still registered, with an empty handle: HasAudio is true for
        // it and OpenAudio stays silent instead of logging an error.
        audioSource.emplace(item->GetAudioType(), item->audioSource());
    }
    // Applies the saved music switch at startup, before anyone toggles it.
    SetAudioMute();
}

void AudioManager::OpenAudio(AudioType type) {
    auto it = audioSource.find(type);
    // Also reached when a sound is requested between Awake and Start, because the player can
    // already be found but its map is still empty.
    if (it == audioSource.end()) {
        engine::log::Error(engine::Format("列表没有{0}音效", AudioTypeName(type)));
        return;
    }
    // The handle is resolved on each play, so a source that has since been destroyed is skipped.
    if (engine::AudioSource* source = it->second.Get()) source->Play();
}

void AudioManager::SetAudioMute() {
    if (m_save) m_save->ApplyMusicSwitch();
}

bool AudioSave::GetAudio(AudioType type) const { return m_preferences.Store().GetInt(AudioTypeName(type), 0) == 0; }

void AudioSave::SetAudio(AudioType type) {
    // The stored value is the reverse of the switch: on reads as 0, so 1 is written, and off reads
    // as 1, so 0 is written.
    m_preferences.Store().SetInt(AudioTypeName(type), GetAudio(type) ? 1 : 0);
    // Runs for every type, but only a change of BGM alters the listener; for CLICK_BTN it sets the
    // same pause state again.
    ApplyMusicSwitch();
}

void AudioSave::ApplyMusicSwitch() { m_audio.SetListenerPause(!GetAudio(AudioType::BGM)); }

}  // namespace ZORIDE

namespace Publisher {

void MonoAudio::Describe(engine::TypeBuilder<MonoAudio>& t) {
    t.Name("MonoAudio").Base<engine::Component>();
    t.Field("m_audioType", &MonoAudio::m_audioType);
    t.Inject(&MonoAudio::m_instances);
}

void MonoAudio::Start() {
    // The sound is heard only if the player's own Start has already run; otherwise an error is
    // logged and the sound isn't retried.
    if (m_instances.Get()) ZORIDE::AudioManager::Play(*m_instances.Get(), m_audioType);
}

}  // namespace Publisher
