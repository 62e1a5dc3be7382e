#include "techart/TechArtTypes.h"

#include "engine/core/TypeRegistry.h"
#include "techart/batching/AreaBatcher.h"
#include "techart/bezier/BezierData.h"
#include "techart/editor/EditorAttributes.h"
#include "techart/extensions/EvenSphereDistribution.h"
#include "techart/geometry/Convexer.h"
#include "techart/geometry/DepthIntersection.h"
#include "techart/geometry/GasFireGenerator.h"
#include "techart/geometry/PlaneGenerator.h"
#include "techart/geometry/Triangulator.h"

namespace Korvo::TechArt {

void RegisterTechArtTypes() {
    using engine::TypeOf;
    TypeOf<Tools::Extensions::Math::DistributionTest>();
    TypeOf<Tools::EditorExtensions::BehaviourExtensions::ExtendedBehaviour>();
    TypeOf<Tools::BezierTool::Data::BezierData>();
    TypeOf<Tools::Geometry::Triangulation::TriangulationTest>();
    TypeOf<Tools::Geometry::Utils::ConvexerTest>();
    TypeOf<Tools::Geometry::Utils::DepthIntersectionTest>();
    TypeOf<Tools::Geometry::Generators::PlaneGenerator>();
    TypeOf<Tools::Geometry::Generators::GasFireGenerator>();
    TypeOf<Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::AreaBatcher>();
}

}  // namespace Korvo::TechArt
