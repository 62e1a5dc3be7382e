/*
 * Reads a template's JSON into a tree of nodes and builds object trees from it. Read keeps the
 * document and the parsed root in the asset, and Instantiate hands that root to BuildTrees for
 * each copy. A missing root fails the read, while lesser faults are recorded as problems and
 * reading goes on.
 */
#include "engine/assets/TemplateAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/detail/TemplateNode.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

// Defaulted here, like the destructor, because ObjectNode is only declared in the header and
// unique_ptr needs it complete.
TemplateAsset::TemplateAsset() = default;
TemplateAsset::~TemplateAsset() = default;

bool TemplateAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    auto root = document.find("root");
    if (root == document.end() || !root->is_object()) {
        error = "'root' must be an object node";
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        if (key != "guid" && key != "name" && key != "address" && key != "labels" && key != "type" && key != "root")
            AddProblem("unknown member '" + key + "'; ignored");
    }
    // Component fields are read from the document on every instantiation, so it stays with the asset.
    m_document = std::make_unique<data::JsonDocument>(std::move(document));
    auto node = std::make_unique<detail::ObjectNode>();
    auto problem = [this](const std::string& text) { AddProblem(text); };
    // Parses the kept document, as the one passed in was moved from above. m_root is set last, so
    // Root() stays null until the tree is complete, which is what Instantiate tests.
    detail::ParseNode(m_document->Root()["root"], "root", *this, *node, problem);
    std::unordered_map<int, std::string> ids;
    detail::CheckIds(*node, ids, problem);
    m_root = std::move(node);
    return true;
}

SceneObject* Instantiate(const TemplateAsset& asset, Transform* parent, Container* container,
                         std::vector<std::string>* problems) {
    if (!asset.Root()) {
        log::Error("Instantiate: the template '" + asset.Name() + "' is still being read; nothing made.");
        return nullptr;
    }
    detail::BuildOptions options;
    options.parent = parent;
    options.container = container;
    options.problems = problems;
    SceneWorld& world = asset.Catalogue().Rt().Get<SceneWorld>();
    return detail::BuildTrees(world, asset.Catalogue(), {asset.Root()}, asset.FileName(), options).front();
}

// Follows the chain of nested templates from root to root, since each nested root's components end
// up on the same object. A nested template still being read has no root and ends the walk.
bool TemplateAsset::RootHasComponent(const TypeInfo& type) const {
    for (const detail::ObjectNode* node = m_root.get(); node;
         node = node->nested ? node->nested->Root() : nullptr) {
        for (const detail::ComponentNode& c : node->components)
            if (c.type && c.type->IsA(type)) return true;
        if (!node->nested) break;
    }
    return false;
}

}  // namespace engine
