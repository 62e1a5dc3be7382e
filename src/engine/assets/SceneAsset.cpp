/*
 * Reads a scene file in two passes: first its top-level members, handing those with a registered
 * section to that section's reader, then its root objects, parsed into nodes. What the section
 * readers return stays with the asset for Section to look up.
 */
#include "engine/assets/SceneAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/detail/TemplateNode.h"
#include "engine/data/JsonFields.h"

namespace engine {

SceneAsset::SceneAsset() = default;
SceneAsset::~SceneAsset() = default;

bool SceneAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    auto roots = document.find("roots");
    // A wrongly shaped "roots" fails the read before any section reader runs; a missing one is
    // accepted and gives a scene without roots.
    if (roots != document.end() && !roots->is_array()) {
        error = "'roots' must be an array of object nodes";
        return false;
    }
    const AssetKinds& kinds = Catalogue().Kinds();
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        // Sections are matched at read time, so one registered later does not see this file.
        if (const SceneSection* section = kinds.FindSceneSection(key)) {
            m_sections.emplace_back(key, section->read ? section->read(*this, *it) : nullptr);
        } else if (key != "guid" && key != "name" && key != "address" && key != "labels" && key != "type" &&
                   key != "build" && key != "roots") {
            AddProblem("unknown member '" + key + "'; ignored");
        }
    }
    // The content moves into the asset here, so "roots" is looked up again in the kept document;
    // the earlier iterator belongs to the old one.
    m_document = std::make_unique<data::JsonDocument>(std::move(document));
    auto problem = [this](const std::string& text) { AddProblem(text); };
    auto found = m_document->Root().find("roots");
    if (found == m_document->Root().end()) return true;
    const nlohmann::json& list = *found;
    // Sized once up front so that each node is parsed in place.
    m_roots.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        detail::ParseNode(list[i], "roots[" + std::to_string(i) + "]", *this, m_roots[i], problem);
    // One id space for the whole scene.
    std::unordered_map<int, std::string> ids;
    for (const auto& r : m_roots) detail::CheckIds(r, ids, problem);
    return true;
}

// Also null when the section has no read function or its reader returned null.
const void* SceneAsset::Section(std::string_view member) const {
    for (const auto& [name, data] : m_sections)
        if (name == member) return data.get();
    return nullptr;
}

}  // namespace engine
