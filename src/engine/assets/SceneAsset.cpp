#include "engine/assets/SceneAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

SceneAsset::SceneAsset() = default;
SceneAsset::~SceneAsset() = default;

bool SceneAsset::Read(nlohmann::json& document, std::string& error) {
    auto roots = document.find("roots");
    if (roots != document.end() && !roots->is_array()) {
        error = "'roots' must be an array of object nodes";
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        if (key != "guid" && key != "name" && key != "address" && key != "labels" && key != "type" && key != "build" &&
            key != "roots")
            AddProblem("unknown member '" + key + "'; ignored");
    }
    m_document = std::make_unique<nlohmann::json>(std::move(document));
    auto problem = [this](const std::string& text) { AddProblem(text); };
    auto found = m_document->find("roots");
    if (found == m_document->end()) return true;
    const nlohmann::json& list = *found;
    m_roots.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        detail::ParseNode(list[i], "roots[" + std::to_string(i) + "]", *this, m_roots[i], problem);
    // One id space for the whole scene.
    std::unordered_map<int, std::string> ids;
    for (const auto& r : m_roots) detail::CheckIds(r, ids, problem);
    return true;
}

}  // namespace engine
