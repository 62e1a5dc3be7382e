/*
 * Makes the classes of the player-data and module framework known to the type registry and adds
 * two start-up hooks. RegisterModulesTypes calls TypeOf for the sake of the registration alone, so
 * what it returns is ignored. The two functions share no state: one fills the registry, the other
 * hands plain function pointers to the runtime's StartupHooks, for the stages before and after
 * scene loading. A new class that content or saved data will name has to be added to this list or
 * to a registration function called from it.
 */
#include "modules/ModulesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "modules/debug/DebugUtilities.h"
#include "modules/debug/ModuleDebugShow.h"
#include "modules/loading/LoadDataConfig.h"
#include "modules/model/common/DataModel.h"
#include "modules/model/common/IAutoBindDataModel.h"
#include "modules/model/common/LoadDataCommand.h"
#include "modules/model/common/SaveDataCommand.h"
#include "modules/model/gamedata/GameData.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/ItemClasses.h"
#include "modules/model/user/User.h"
#include "modules/model/user/UserModel.h"
#include "modules/rewards/CoinsRewardConfig.h"
#include "modules/rewards/GetReward.h"
#include "modules/rewards/RewardConfig.h"
#include "modules/rewards/RewardResourcesData.h"
#include "modules/rewards/RewardsResources.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/ads/AdsStateCheckerUi.h"
#include "modules/audio/AudioDatabase.h"
#include "modules/audio/AudioInstaller.h"
#include "modules/audio/AudioManager.h"
#include "modules/audio/ButtonClickSound.h"
#include "modules/audio/ChangeMusicCommand.h"
#include "modules/audio/PlaySoundCommand.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "modules/base/Module.h"
#include "modules/controller/ModulesController.h"
#include "modules/loading/Registrator.h"
#include "modules/controller/LoaderConfigs.h"
#include "modules/loading/LoadModuleCommands.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/controller/ModulesAppSubLoader.h"
#include "modules/controller/Operations.h"
#include "modules/ui/depended/DependedUi.h"
#include "modules/ui/adapters/ParticleEffect.h"
#include "modules/ui/fly/FlyItemLogic.h"
#include "modules/ui/fly/FlyItemToUI.h"
#include "modules/ui/fly/FlyMultipleItemLogic.h"
#include "modules/ui/UI3DObject.h"
#include "modules/settings/SettingsPanelModule.h"
#include "modules/ui/panels/CoinsPanel.h"
#include "modules/utils/UIScreenSafeArea.h"

namespace Modules::Core {

// Inside Modules::Core the name Modules finds the nested Modules::Core::Modules first, so
// Modules::Scripts below means Modules::Core::Modules::Scripts. The leading :: on Korvo in the
// last call starts that lookup at the global namespace instead.
void RegisterModulesTypes() {
    using engine::TypeOf;
    namespace Model = Modules::Scripts::Model;
    namespace Rewards = Modules::Scripts::Rewards;

    // Item classes are registered by a function of their own, so none of them is listed here.
    Model::Item::RegisterItemClasses();
    // The empty angle brackets take the template's default argument; the DeclareBindable calls
    // below go through this same instantiation.
    TypeOf<Model::Common::DataModel<>>();
    TypeOf<Model::Common::IAutoBindDataModel>();
    TypeOf<Model::Common::SaveDataCommand>();
    TypeOf<Model::Common::LoadDataCommand>();
    // A nested type gets a registration of its own, so BonusTime does not depend on the UserModel
    // line to be known.
    TypeOf<Model::User::UserModel::BonusTime>();
    TypeOf<Model::User::UserModel>();
    TypeOf<Model::User::User>();
    TypeOf<Model::GameData::GameData>();
    TypeOf<Model::GameData::GameDataModel>();
    // Registering a model and making it bindable are separate steps. User and GameDataModel get
    // both, TypeOf above and DeclareBindable here, whereas UserModel and GameData get only TypeOf.
    // A further model that BindData should bind by class needs both calls.
    Model::Common::DataModel<>::DeclareBindable<Model::User::User>();
    Model::Common::DataModel<>::DeclareBindable<Model::GameData::GameDataModel>();
    TypeOf<Modules::Scripts::Loading::LoadDataConfig>();

    TypeOf<Rewards::RewardConfig>();
    TypeOf<Rewards::CoinsRewardConfig>();
    TypeOf<Rewards::RewardResourcesData>();
    TypeOf<Rewards::RewardsResourcesGroup>();
    TypeOf<Rewards::RewardsResources>();
    TypeOf<Rewards::RewardsResourcesManager>();
    TypeOf<Rewards::GetReward>();

    TypeOf<Modules::Scripts::Utils::UIScreenSafeArea>();
    TypeOf<Modules::Scripts::Ads::AdsStateCheckerUi>();

    namespace Audio = Modules::Scripts::Audio;
    // AudioConfig is plain data but is registered as well, being the element type of
    // AudioDatabase::audioClips. The interfaces are listed too, because AudioDatabase and
    // AudioManager name them in their Describe functions.
    TypeOf<Audio::AudioConfig>();
    TypeOf<Audio::IAudioDatabase>();
    TypeOf<Audio::AudioDatabase>();
    TypeOf<Audio::IAudioManager>();
    TypeOf<Audio::AudioManager>();
    TypeOf<Audio::PlaySoundCommand>();
    TypeOf<Audio::ChangeMusicCommand>();
    TypeOf<Audio::ButtonClickSound>();
    TypeOf<Audio::AudioInstaller>();

    TypeOf<Adapters::ParticleEffect>();
    TypeOf<Modules::Scripts::UI::Fly::FlyItemLogic>();
    TypeOf<Modules::Scripts::UI::Fly::FlyMultipleItemLogic>();
    TypeOf<Modules::Scripts::UI::Fly::FlyItemToUI>();
    TypeOf<Modules::Scripts::UI::Panels::CoinsPanelData>();
    TypeOf<Modules::Scripts::UI::Panels::CoinsPanel>();
    TypeOf<Modules::Scripts::UI::UI3DObject>();

    namespace Scripts = Modules::Scripts;
    // AbstractArgs is nested in BaseModule and, like BonusTime above, has its own line.
    TypeOf<Scripts::Base::BaseModule::AbstractArgs>();
    TypeOf<Scripts::Base::BaseModule>();
    TypeOf<Scripts::Base::Module>();
    TypeOf<Scripts::Base::ModuleShowValidator>();
    TypeOf<Scripts::UI::DependedUiBase>();
    TypeOf<Scripts::UI::ModuleViewBase>();
    TypeOf<Scripts::UI::ModuleUiPanelData>();
    TypeOf<Scripts::Debug::ModuleDebugShow>();
    // Utils without a prefix is looked up from Modules::Core; it is not the
    // Modules::Scripts::Utils that holds UIScreenSafeArea.
    TypeOf<Utils::CrashlyticsTester>();
    TypeOf<Utils::DebugTools>();
    TypeOf<Scripts::Controller::Container>();
    TypeOf<Scripts::Controller::ModulesContainer>();
    TypeOf<Scripts::Controller::ModulesLoader>();
    TypeOf<Scripts::Controller::IModulesRegistry>();
    TypeOf<Scripts::Controller::ModulesController>();
    TypeOf<Scripts::Controller::Registrator>();
    TypeOf<Scripts::Operations::Operation>();
    TypeOf<Scripts::Operations::ModuleOperation>();
    TypeOf<Scripts::Operations::ShowModuleOperation>();
    TypeOf<Scripts::Operations::HideModuleOperation>();
    TypeOf<Scripts::Operations::HideLoadingOperation>();
    TypeOf<Scripts::Loading::SceneLoadingSettings>();
    TypeOf<Scripts::Loading::LoadingModuleConfig>();
    TypeOf<Scripts::Loading::ScriptableModuleInstaller>();
    TypeOf<Scripts::Loading::ConfigsInstaller>();
    TypeOf<Scripts::Loading::TemplateModuleInstaller>();
    TypeOf<Scripts::Loading::LoadModuleTemplateCommand>();
    TypeOf<Scripts::Loading::LoadSceneCommand>();
    TypeOf<Scripts::Loading::LoadModuleSceneCommand>();
    TypeOf<Scripts::Loading::LoadModuleByConfigCommand>();
    TypeOf<Scripts::Loading::PreloadAssetsCommand>();
    TypeOf<Scripts::Loading::LoaderConfigs>();
    TypeOf<Scripts::Loading::IModuleLoadingWaiter>();
    TypeOf<Scripts::Loading::ModulesAppSubLoader>();

    ::Korvo::Modules::SettingsPanel::Main::RegisterSettingsPanelTypes();
}

void RegisterModulesStartupHooks(engine::Runtime& runtime) {
    // This hook belongs to the stage before scene load, so the project container is given
    // LoaderConfigs ahead of the scene.
    runtime.Get<engine::StartupHooks>().Add(engine::StartupStage::BeforeSceneLoad,
                                            "Modules.Core.Modules.Scripts.Loading.LoaderConfigs",
                                            &Modules::Scripts::Loading::LoaderConfigs::ProjectScopeRegistration);
    // The debug tools are added only in the stage after scene load. Both hooks are free of
    // captured state, so nothing has to outlive this call on their behalf.
    runtime.Get<engine::StartupHooks>().Add(engine::StartupStage::AfterSceneLoad, "Modules.Core.Utils.DebugTools",
                                            &Utils::AddDebugTools);
}

}  // namespace Modules::Core
