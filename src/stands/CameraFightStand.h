#pragma once
// The camera test scene's level (tests/data/cameras/fight): an ordinary fight level standing in for the game's,
// with the run's player and the enemies placed under it, its camera rig set up at the start, and the silhouette
// pictures of its enemies shown on "show-silhouettes" as the game panel shows them during the weapon choice.
// Kills decide the result as a fight does: the last enemy killed wins, the player killed loses. The script sets
// the rig's triggers itself, in the order of a fight. CameraStandInstaller binds the scene's cameras.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/di/SignalBus.h"
#include "levels/fight/CustomLevelInfo.h"

class PersonSkinShopItemConfig;
namespace engine {
class Container;
}
namespace Managers {
class CamerasManager;
}
namespace Mono::Person {
class PersonBase;
}
namespace UI::Widgets {
class SilhouetteWidget;
}

namespace Levels::Testing {

class CameraFightStand final : public Mono::CustomLevels::CustomLevelInfo {
public:
    /// One silhouette widget per enemy whose silhouette follower is set up, each with that enemy's camera.
    void ShowSilhouettes();
    void HideSilhouettes();

    static void Describe(engine::TypeBuilder<CameraFightStand>& t);

    /// Made through the container when the run has no player fighter (a content set without start-up).
    engine::AssetRef<engine::TemplateAsset> m_playerTemplate;
    /// The skin the player wears here, whatever the profile has equipped.
    engine::AssetRef<PersonSkinShopItemConfig> m_playerSkin;
    engine::Handle<engine::SceneObject> m_playerPoint;  ///< where the player stands, facing its forward
    std::string m_playerWeaponSetId;                   ///< the shop's weapon-set id the player holds
    float m_poseDelay = 0.5f;                          ///< seconds before each enemy blends into its stored pose
    std::vector<engine::Handle<UI::Widgets::SilhouetteWidget>> m_silhouetteWidgets;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPersonKilled(Mono::Person::PersonBase* killed);
    void OnPlayerInited();

    engine::SignalBus* m_signalBus = nullptr;                   // injected
    engine::Container* m_container = nullptr;                   // injected: makes the player when the run did not
    engine::Handle<Managers::CamerasManager> m_camerasManager;  // injected: the silhouette cameras
    engine::SignalToken m_personKilled;
};

/// Binds the scene's CamerasManager in the scene's container, as the game scene's installer does for the run.
class CameraStandInstaller final : public engine::InstallerComponent {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<CameraStandInstaller>& t);

    engine::Handle<Managers::CamerasManager> m_camerasManager;
};

}  // namespace Levels::Testing
