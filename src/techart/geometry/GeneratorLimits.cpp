/*
 * Gives an object the mesh filter and mesh renderer a generator works with, checking each
 * separately so that existing ones are kept and a repeated call adds nothing.
 */
#include "techart/geometry/GeneratorLimits.h"

#include "engine/render/Renderer.h"

namespace Korvo::TechArt::Tools::Geometry::Generators {

void RequireFilterAndRenderer(engine::SceneObject& object) {
    if (!object.GetComponent<engine::MeshFilter>()) object.AddComponent<engine::MeshFilter>();
    if (!object.GetComponent<engine::MeshRenderer>()) object.AddComponent<engine::MeshRenderer>();
}

}  // namespace Korvo::TechArt::Tools::Geometry::Generators
