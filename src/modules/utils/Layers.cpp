/*
 * Looks up the game's named rendering layers in the scene world while a Layers object is built,
 * and moves object hierarchies to a layer. The indices are constants of that object, so later
 * changes to the world's layer names do not reach it.
 */
#include "modules/utils/Layers.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"

namespace Modules::Core::Modules::Scripts::Utils {

namespace {
int IndexOf(const engine::SceneWorld& world, const char* name) {
    // A missing layer does not stop construction; its -1 is refused later if it is handed to
    // SetLayerOnAll.
    const int index = world.LayerFromName(name);
    if (index < 0) engine::log::Warning(std::string("Layers: no layer is named '") + name + "'; its index reads -1.");
    return index;
}
}  // namespace

Layers::Layers(const engine::SceneWorld& world)
    : DEFAULT_INDEX(IndexOf(world, DEFAULT)),
      UI_INDEX(IndexOf(world, UI)),
      UI3D_INDEX(IndexOf(world, UI3D)),
      BOMB_INDEX(IndexOf(world, BOMB)),
      FLY_ITEM_INDEX(IndexOf(world, FLY_ITEM)),
      HOURGLASS_INDEX(IndexOf(world, HOURGLASS)),
      HOURGLASS_BALL_INDEX(IndexOf(world, HOURGLASS_BALL)) {}

void Layers::SetLayerOnAll(engine::SceneObject* obj, int layer) {
    if (!obj || !obj->IsAlive()) {
        engine::log::Warning("Layers: SetLayerOnAll of no object is ignored.");
        return;
    }
    if (layer < 0 || layer > 31) {
        engine::log::Warning("Layers: SetLayerOnAll('" + obj->Name() + "', " + std::to_string(layer) +
                             "): not a layer; nothing changes.");
        return;
    }
    obj->SetLayerRecursively(layer);
}

}  // namespace Modules::Core::Modules::Scripts::Utils
