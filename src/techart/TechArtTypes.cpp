#include "techart/TechArtTypes.h"

#include "engine/core/TypeRegistry.h"
#include "techart/bezier/BezierData.h"
#include "techart/editor/EditorAttributes.h"
#include "techart/extensions/EvenSphereDistribution.h"

namespace Korvo::TechArt {

void RegisterTechArtTypes() {
    using engine::TypeOf;
    TypeOf<Tools::Extensions::Math::DistributionTest>();
    TypeOf<Tools::EditorExtensions::BehaviourExtensions::ExtendedBehaviour>();
    TypeOf<Tools::BezierTool::Data::BezierData>();
}

}  // namespace Korvo::TechArt
