#pragma once
// The game's master volume is the audio layer's: the engine's listener volume.
#include "engine/core/TypeRegistry.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"

namespace engine {
class AudioSystem;
}

namespace Korvo::GameCore::Gameplay {

class AudioListenerVolume final : public Interfaces::IMasterVolume {
public:
    static void Describe(engine::TypeBuilder<AudioListenerVolume>& t);

    /// 1 when no audio layer was injected.
    float MasterVolume() const override;
    /// Clamped to 0..1 by the audio layer.
    void SetMasterVolume(float volume) override;

private:
    engine::AudioSystem* m_audio = nullptr;
};

}  // namespace Korvo::GameCore::Gameplay
