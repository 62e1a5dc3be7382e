/*
 * Walks the locations the catalogue has indexed, loads each asset and gathers its problems into
 * one list. Object nodes of templates and scenes are also built in the runtime's SceneWorld, which
 * reports into the same list, and are destroyed before the next asset.
 */
#include "engine/assets/ContentCheck.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/detail/TemplateNode.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

std::vector<std::string> CheckIndexedContent(Runtime& runtime) {
    SceneWorld& world = runtime.Get<SceneWorld>();
    AssetCatalogue& catalogue = runtime.Get<AssetCatalogue>();
    std::vector<std::string> problems = catalogue.IndexProblems();
    for (const AssetLocation* location : catalogue.Locations()) {
        std::string error;
        // A failed load leaves no asset to query, so its error text is recorded and the loop moves
        // on.
        Asset* asset = catalogue.LoadNow(*location, &error);
        if (!asset) {
            problems.push_back(error);
            continue;
        }
        problems.insert(problems.end(), asset->Problems().begin(), asset->Problems().end());

        // A template contributes at most one tree, a scene one per root; other assets leave the
        // list empty and skip the build.
        std::vector<const detail::ObjectNode*> nodes;
        if (auto* tmpl = dynamic_cast<TemplateAsset*>(asset)) {
            if (tmpl->Root()) nodes.push_back(tmpl->Root());
        } else if (auto* scene = dynamic_cast<SceneAsset*>(asset)) {
            for (const auto& n : scene->Roots()) nodes.push_back(&n);
        }
        if (nodes.empty()) continue;
        detail::BuildOptions build;
        build.activate = false;
        build.problems = &problems;
        for (SceneObject* r : detail::BuildTrees(world, catalogue, nodes, asset->FileName(), build)) world.Destroy(r);
        world.FlushDestroyed();
    }
    return problems;
}

}  // namespace engine
