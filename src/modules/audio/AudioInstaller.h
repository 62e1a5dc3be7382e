#pragma once
// The audio manager's template-object installer: the manager from its template (with its two sources), the
// sound database and the two command factories.
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Installer.h"
#include "modules/audio/AudioDatabase.h"

namespace Modules::Core::Modules::Scripts::Audio {

class AudioInstaller final : public engine::InstallerComponent {
public:
    static void Describe(engine::TypeBuilder<AudioInstaller>& t);

    /// In order: IAudioManager (and AudioManager) to the AudioManager of a new instance of audioManagerTemplate,
    /// kept across scenes, single, made when the container starts; IAudioDatabase (and AudioDatabase) to the
    /// audioDatabase asset; the factories of PlaySoundCommand and ChangeMusicCommand. A missing database is an
    /// error in the log and an empty one is bound; a missing template is an error when the manager is made.
    void InstallBindings(engine::Container& container) override;

private:
    engine::AssetRef<engine::TemplateAsset> audioManagerTemplate;
    engine::AssetRef<AudioDatabase> audioDatabase;
};

}  // namespace Modules::Core::Modules::Scripts::Audio
