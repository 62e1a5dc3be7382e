/*
 * Describes the serialised layer list and turns it into layer names on the SceneWorld. Apply loads
 * the resource, checks its entries in list order and writes each accepted one at once; a bad entry
 * is logged and skipped without stopping the rest.
 */
#include "engine/LayerSettings.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

void LayerSettings::Entry::Describe(TypeBuilder<Entry>& t) {
    t.Name("Engine.LayerSettings.Entry");
    t.Field("m_index", &Entry::m_index);
    t.Field("m_name", &Entry::m_name);
}

void LayerSettings::Describe(TypeBuilder<LayerSettings>& t) {
    t.Name("Engine.LayerSettings");
    t.Field("m_layers", &LayerSettings::m_layers);
}

void LayerSettings::Apply(Runtime& runtime) {
    if (!Resources::Exists(runtime, kResourcePath)) return;
    const LayerSettings* settings = Resources::Load<LayerSettings>(runtime, kResourcePath);
    if (!settings) return;
    SceneWorld& world = runtime.Get<SceneWorld>();
    for (const Entry& e : settings->m_layers) {
        if (e.m_index < 0 || e.m_index > 31 || e.m_name.empty()) {
            log::Error("LayerSettings: layer " + std::to_string(e.m_index) + " '" + e.m_name +
                       "' needs an index from 0 to 31 and a name; skipped");
            continue;
        }
        // A negative result means the name is free. A match on the entry's own index passes, so
        // layer 8 may restate its name, while layer 9 asking for that name is refused.
        const int existing = world.LayerFromName(e.m_name);
        if (existing >= 0 && existing != e.m_index) {
            log::Error("LayerSettings: the name '" + e.m_name + "' is layer " + std::to_string(existing) +
                       " already; layer " + std::to_string(e.m_index) + " keeps its name");
            continue;
        }
        world.SetLayerName(e.m_index, e.m_name);
    }
}

}  // namespace engine
