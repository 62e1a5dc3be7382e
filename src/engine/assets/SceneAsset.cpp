#include "engine/assets/SceneAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/detail/ContentReading.h"
#include "engine/core/FieldType.h"
#include "engine/data/JsonFields.h"

namespace engine {

SceneAsset::SceneAsset() = default;
SceneAsset::~SceneAsset() = default;

bool SceneAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    auto roots = document.find("roots");
    if (roots != document.end() && !roots->is_array()) {
        error = "'roots' must be an array of object nodes";
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        if (key == "renderSettings") {
            ReadRenderSettings(*it);
        } else if (key != "guid" && key != "name" && key != "address" && key != "labels" && key != "type" &&
                   key != "build" && key != "roots") {
            AddProblem("unknown member '" + key + "'; ignored");
        }
    }
    m_document = std::make_unique<data::JsonDocument>(std::move(document));
    auto problem = [this](const std::string& text) { AddProblem(text); };
    auto found = m_document->Root().find("roots");
    if (found == m_document->Root().end()) return true;
    const nlohmann::json& list = *found;
    m_roots.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        detail::ParseNode(list[i], "roots[" + std::to_string(i) + "]", *this, m_roots[i], problem);
    // One id space for the whole scene.
    std::unordered_map<int, std::string> ids;
    for (const auto& r : m_roots) detail::CheckIds(r, ids, problem);
    return true;
}

void SceneAsset::ReadRenderSettings(const data::JsonValue& value) {
    const nlohmann::json& member = value.Get();
    if (!member.is_object()) {
        AddProblem("'renderSettings' must be an object; the defaults used");
        return;
    }
    data::ReadContext ctx = detail::MakeReadContext(Catalogue(), FileName());
    SceneRenderSettings& s = m_renderSettings;
    for (auto it = member.begin(); it != member.end(); ++it) {
        const std::string& key = it.key();
        const std::string path = "renderSettings." + key;
        if (key == "fog") data::ReadValue(FieldTypeOf<bool>(), &s.fog, *it, ctx, path);
        else if (key == "fogColor") data::ReadValue(FieldTypeOf<Color>(), &s.fogColor, *it, ctx, path);
        else if (key == "fogMode") data::ReadValue(FieldTypeOf<FogMode>(), &s.fogMode, *it, ctx, path);
        else if (key == "fogDensity") data::ReadValue(FieldTypeOf<float>(), &s.fogDensity, *it, ctx, path);
        else if (key == "fogStartDistance") data::ReadValue(FieldTypeOf<float>(), &s.fogStartDistance, *it, ctx, path);
        else if (key == "fogEndDistance") data::ReadValue(FieldTypeOf<float>(), &s.fogEndDistance, *it, ctx, path);
        else if (key == "ambientLight") data::ReadValue(FieldTypeOf<Color>(), &s.ambientLight, *it, ctx, path);
        else if (key == "skybox") data::ReadValue(FieldTypeOf<std::shared_ptr<Material>>(), &s.skybox, *it, ctx, path);
        else ctx.Problem(path, "unknown member; ignored");
    }
    KeepProblems(ctx.problems.Texts());
}

}  // namespace engine
