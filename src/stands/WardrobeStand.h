#pragma once
// The wardrobe finale's test scene (tests/data/wardrobe): the run's player fighter stands on the stage of a
// wardrobe level, which is the current level; "wardrobe-finale" walks it into the wardrobe, where it swaps into
// its final model before the mirror; "wardrobe-dress" puts on each clothes set's first piece as the roulettes
// would; "wardrobe-finish" is the wardrobe widget's continue (the pose, the flash and the photo follow), and
// the photo is shown on the stand's card once taken.
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

class PersonSkinShopItemConfig;
namespace engine {
class Container;
class RawImage;
class ScriptRunner;
}  // namespace engine
namespace Mono::CustomLevels {
class WardrobeLevelInfo;
}
namespace Mono::Person::Player {
class Player;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Levels::Testing {

class WardrobeStand final : public engine::Component {
public:
    Mono::Person::Player::Player* Player() const { return m_player.Get(); }
    Mono::CustomLevels::WardrobeLevelInfo* Level() const { return m_level.Get(); }
    /// Starts the finale with the player.
    bool StartFinale();
    /// Puts on each clothes set's first piece; the number put on.
    int Dress();

    static void Describe(engine::TypeBuilder<WardrobeStand>& t);

    engine::AssetRef<engine::TemplateAsset> m_playerTemplate;
    engine::AssetRef<PersonSkinShopItemConfig> m_playerSkin;
    engine::Handle<engine::SceneObject> m_playerPoint;
    engine::Handle<Mono::CustomLevels::WardrobeLevelInfo> m_level;
    engine::Handle<engine::RawImage> m_photoCard;  ///< shows the photo once taken (optional)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFinalFinished();

    engine::Handle<Mono::Person::Player::Player> m_player;  // injected when the run made one
    engine::Container* m_container = nullptr;               // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    engine::ListenerToken m_finishedToken = 0;
};

/// "wardrobe-finale PATH", "wardrobe-dress PATH", "wardrobe-finish": see WardrobeStand.
void RegisterWardrobeScriptCommands(engine::ScriptRunner& runner);

}  // namespace Levels::Testing
