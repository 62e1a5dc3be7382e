/*
 * Asks the engine's type registry for each pose class in turn and discards the result, so the
 * calls matter only for what they do inside the registry.
 */
#include "fighters/pose/PoseTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fighters/pose/AbstractClamp.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/CenterDummy.h"
#include "fighters/pose/ChestRotationDummy.h"
#include "fighters/pose/DummyConfig.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/DummyPositionConfig.h"
#include "fighters/pose/DummyPositionStorage.h"
#include "fighters/pose/HeadDummy.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/PoseView.h"

namespace Fighters {

void RegisterPoseTypes() {
    using engine::TypeOf;
    TypeOf<DummyConfig>();
    TypeOf<DummyPositionConfig::DummyControllerPositionItem>();
    // The save-pose command writes files whose class is "Fighters.DummyPositionConfig" and whose
    // m_dummyControllerPositions list pairs a handle's name with its position, so that format
    // depends on this type.
    TypeOf<DummyPositionConfig>();
    TypeOf<DummyController>();
    TypeOf<AvatarIKDummy>();
    TypeOf<HandIKDummy>();
    TypeOf<LegDummy>();
    TypeOf<HeadDummy>();
    TypeOf<CenterDummy>();
    TypeOf<ChestRotationDummy>();
    TypeOf<AbstractClamp>();
    TypeOf<SquareClamp>();
    TypeOf<CircleClamp>();
    TypeOf<IKController>();
    TypeOf<DummyManager>();
    TypeOf<DummyPositionStorage>();
    TypeOf<PoseView>();
}

}  // namespace Fighters
