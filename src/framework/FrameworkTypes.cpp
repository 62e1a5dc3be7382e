#include "framework/FrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/commands/ActionCommand.h"
#include "framework/commands/ParallelCommand.h"
#include "framework/commands/SequenceCommand.h"
#include "framework/gift/GiftAnimatorEventListener.h"
#include "framework/pools/ImagePool.h"
#include "framework/pools/TransformPool.h"
#include "framework/utils/DeviceChange.h"
#include "framework/utils/PersistentSceneObject.h"

namespace Korvo::Core {

void RegisterFrameworkTypes() {
    using engine::TypeOf;
    TypeOf<Platform::Commands::ActionCommand>();
    TypeOf<Platform::Commands::SequenceCommand>();
    TypeOf<Platform::Commands::ParallelCommand>();
    TypeOf<Modules::Gift::GiftAnimatorEventListener>();
    TypeOf<Dizo::Core::Pool::ImagePool>();
    TypeOf<Dizo::Core::Pool::TransformPool>();
    TypeOf<Utils::DeviceChange>();
    TypeOf<::Modules::Core::Scripts::Utils::PersistentSceneObject>();
}

}  // namespace Korvo::Core
