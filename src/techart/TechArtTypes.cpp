/*
 * Touches TypeOf once for each toolkit class that content or saved data may name, so the type is
 * registered before it is looked up by that name. The returned values are dropped, as only the
 * registration matters.
 */
#include "techart/TechArtTypes.h"

#include "engine/core/TypeRegistry.h"
#include "techart/batching/AreaBatcher.h"
#include "techart/bezier/BezierData.h"
#include "techart/debug/DebugViews.h"
#include "techart/eyes/EyesHandler.h"
#include "techart/eyes/EyesMovement.h"
#include "techart/editor/EditorAttributes.h"
#include "techart/extensions/EvenSphereDistribution.h"
#include "techart/geometry/Convexer.h"
#include "techart/geometry/DepthIntersection.h"
#include "techart/geometry/GasFireGenerator.h"
#include "techart/geometry/PlaneGenerator.h"
#include "techart/geometry/Triangulator.h"
#include "techart/textures/TextureGenerator.h"
#include "techart/textures/TextureRenderer.h"
#include "techart/ui/UIGraphics.h"

namespace Korvo::TechArt {

// Must run before content naming these classes is loaded. A new component or settings asset needs
// its header included above and a line here; the list is kept by hand, so nothing in this function
// notices an omission.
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
    // AreaBatcher's Describe gives the full dotted name that it is registered under. Its field
    // type Vector3Int has a Describe too but no line here, being neither a component nor an asset.
    TypeOf<Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::AreaBatcher>();
    TypeOf<Tools::Textures::Generator::TextureGenerator>();
    TypeOf<Tools::Textures::Renderer::TextureRendererProps>();
    TypeOf<Tools::Textures::Renderer::TextureRendererTest>();
    TypeOf<Tools::Models::DebugTools::MeshNormals>();
    TypeOf<Tools::Models::DebugTools::VertexIndexes::VertexIndexes>();
    TypeOf<Tools::Models::Eyes::Handler::EyesHandler>();
    TypeOf<Tools::Models::Eyes::Handler::EyePostProcess::Base::BaseEyePostProcessor>();
    TypeOf<Tools::Models::Eyes::Movement::EyesMovementSettings>();
    TypeOf<Tools::Models::Eyes::Movement::EyesRandomMovement>();
    TypeOf<Tools::Models::Eyes::Movement::EyesStraightMovement>();
    TypeOf<Tools::Models::Eyes::EyesMovementTest>();
    TypeOf<Tools::Components::UI::UIGradient::UIGradient>();
    TypeOf<Tools::UI::NonDrawingGraphic>();
}

}  // namespace Korvo::TechArt
