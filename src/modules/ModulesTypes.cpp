#include "modules/ModulesTypes.h"

#include "engine/core/TypeRegistry.h"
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
#include "modules/ui/adapters/ParticleEffect.h"
#include "modules/ui/fly/FlyItemLogic.h"
#include "modules/ui/fly/FlyItemToUI.h"
#include "modules/ui/fly/FlyMultipleItemLogic.h"
#include "modules/ui/panels/CoinsPanel.h"
#include "modules/utils/UIScreenSafeArea.h"

namespace Modules::Core {

void RegisterModulesTypes() {
    using engine::TypeOf;
    namespace Model = Modules::Scripts::Model;
    namespace Rewards = Modules::Scripts::Rewards;

    Model::Item::RegisterItemClasses();
    TypeOf<Model::Common::DataModel<>>();
    TypeOf<Model::Common::IAutoBindDataModel>();
    TypeOf<Model::Common::SaveDataCommand>();
    TypeOf<Model::Common::LoadDataCommand>();
    TypeOf<Model::User::UserModel::BonusTime>();
    TypeOf<Model::User::UserModel>();
    TypeOf<Model::User::User>();
    TypeOf<Model::GameData::GameData>();
    TypeOf<Model::GameData::GameDataModel>();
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

    TypeOf<Adapters::ParticleEffect>();
    TypeOf<Modules::Scripts::UI::Fly::FlyItemLogic>();
    TypeOf<Modules::Scripts::UI::Fly::FlyMultipleItemLogic>();
    TypeOf<Modules::Scripts::UI::Fly::FlyItemToUI>();
    TypeOf<Modules::Scripts::UI::Panels::CoinsPanelData>();
    TypeOf<Modules::Scripts::UI::Panels::CoinsPanel>();
}

}  // namespace Modules::Core
