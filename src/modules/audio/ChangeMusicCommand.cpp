/*
 * Changes the music on one source: it loads the new clip, fades the old one out, swaps the clips
 * and fades the new one in. Execute leads through GoOn to the routine Change, which does the
 * fading frame by frame. Completion is reported as true after the swap and false when the source
 * is missing or lost, whereas Destroy ends the work without reporting.
 */
#include "modules/audio/ChangeMusicCommand.h"

#include <algorithm>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "modules/audio/detail/ConfigClip.h"

namespace Modules::Core::Modules::Scripts::Audio {

ChangeMusicCommand::ChangeMusicCommand(engine::AudioSource* source, AudioConfig* config, float fadeTime)
    : m_source(source), m_config(config), m_fadeTime(fadeTime) {}

ChangeMusicCommand::~ChangeMusicCommand() { Destroy(); }

void ChangeMusicCommand::Describe(engine::TypeBuilder<ChangeMusicCommand>& t) {
    t.Name("Modules.Core.Modules.Scripts.Audio.ChangeMusicCommand")
        .Base<Korvo::Core::Platform::Commands::AbstractCommand>();
    t.Inject(&ChangeMusicCommand::m_runtime);
    t.Inject(&ChangeMusicCommand::m_catalogue);
}

void ChangeMusicCommand::Execute() {
    if (!m_runtime || !m_source.Get()) {
        engine::log::Error("ERROR: ChangeMusicCommand: Execute: the music source is missing (or the command was not "
                           "injected); the music does not change.");
        OnCompleted(false);
        return;
    }
    // No entry means no new music: Change runs with a null clip, fades out, stops and completes
    // with true.
    if (!m_config) {
        GoOn(nullptr);
        return;
    }
    detail::LoadConfigClip(*m_catalogue, *m_config, "ChangeMusicCommand",
                           [this](engine::AudioClip* clip) { GoOn(clip); }, this);
}

void ChangeMusicCommand::Destroy() {
    // The flag covers a clip that arrives after Destroy, when there may be no routine to stop yet;
    // GoOn then returns at once.
    m_destroyed = true;
    if (m_runtime && m_routine) m_runtime->Tasks().Stop(m_routine);
    m_routine = {};
}

void ChangeMusicCommand::GoOn(engine::AudioClip* clip) {
    if (m_destroyed) return;
    // Owned by the command: it never runs on once the command is gone.
    m_routine = m_runtime->Tasks().Start(Change(clip), this);
}

void ChangeMusicCommand::SourceLost() {
    engine::log::Error("ERROR: ChangeMusicCommand: the music source went while the music changed; the change stops.");
    // The routine is forgotten before listeners run, so a Destroy called from one does not try to
    // stop the routine that is calling it.
    m_routine = {};
    OnCompleted(false);
}

engine::Routine ChangeMusicCommand::Change(engine::AudioClip* clip) {
    const engine::Clock& clock = m_runtime->Time();
    // The fades never pass their ends, also on the frame that overshoots the fade time.
    auto ratio = [this](float t) { return m_fadeTime > 0.0f ? std::min(t / m_fadeTime, 1.0f) : 1.0f; };
    float t = 0.0f;
    engine::AudioSource* source = m_source.Get();
    if (!source) {
        SourceLost();
        co_return;
    }
    if (source->Clip() && source->IsPlaying()) {
        // Fading starts from the present volume, so a change that interrupts another does not
        // jump. From 0.8 with a fade time of 1, at t = 0.25 the volume is 0.6.
        const float startVolume = source->Volume();
        while (t < m_fadeTime) {
            t += clock.DeltaTime();
            source->SetVolume(startVolume * (1.0f - ratio(t)));
            co_await engine::NextFrame{};
            // The source can be destroyed while the routine waits, so the pointer is fetched again
            // after every wait.
            if (!(source = m_source.Get())) {
                SourceLost();
                co_return;
            }
        }
    }
    source->Stop();
    source->SetVolume(0.0f);
    source->SetClip(clip);
    if (!clip) {
        m_routine = {};
        OnCompleted(true);
        co_return;
    }
    source->Play();
    co_await engine::NextFrame{};
    const float target = m_config ? m_config->volume : 1.0f;
    t = 0.0f;
    while (true) {
        if (!(source = m_source.Get())) {
            SourceLost();
            co_return;
        }
        // The test comes after the source check, so the pointer is also fresh for the final
        // SetVolume below the loop. With a fade time of 0 the loop ends here on its first pass.
        if (!(t < m_fadeTime)) break;
        t += clock.DeltaTime();
        source->SetVolume(ratio(t) * target);
        co_await engine::NextFrame{};
    }
    source->SetVolume(target);
    m_routine = {};
    OnCompleted(true);
}

}  // namespace Modules::Core::Modules::Scripts::Audio
