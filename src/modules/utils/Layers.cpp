#include "modules/utils/Layers.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace Modules::Core::Modules::Scripts::Utils {

namespace {
int IndexOf(engine::Runtime& runtime, const char* name) {
    const int index = runtime.Get<engine::SceneWorld>().LayerFromName(name);
    if (index < 0) engine::log::Warning(std::string("Layers: no layer is named '") + name + "'; its index reads -1.");
    return index;
}
}  // namespace

Layers::Layers(engine::Runtime& runtime)
    : DEFAULT_INDEX(IndexOf(runtime, DEFAULT)),
      UI_INDEX(IndexOf(runtime, UI)),
      UI3D_INDEX(IndexOf(runtime, UI3D)),
      BOMB_INDEX(IndexOf(runtime, BOMB)),
      FLY_ITEM_INDEX(IndexOf(runtime, FLY_ITEM)),
      HOURGLASS_INDEX(IndexOf(runtime, HOURGLASS)),
      HOURGLASS_BALL_INDEX(IndexOf(runtime, HOURGLASS_BALL)) {}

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
