#pragma once
// A scene from content ("type": "scene"): its place in the build list ("build"), its root objects ("roots":
// nodes as in templates, sharing one local-id space) and its look ("renderSettings": fog, ambient light and
// skybox, as engine/render/RenderSettings.h describes). SceneManager loads and unloads them.
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/detail/TemplateNode.h"
#include "engine/render/RenderSettings.h"

namespace engine::data {
class JsonValue;
}  // namespace engine::data

namespace engine {

class SceneAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "scene";

    SceneAsset();
    ~SceneAsset() override;

    /// Position in the build list; -1 when the scene is not listed.
    int BuildIndex() const { return Location().buildIndex; }
    const std::vector<detail::ObjectNode>& Roots() const { return m_roots; }
    /// The scene's fog, ambient light and skybox; the defaults where the file says nothing.
    const SceneRenderSettings& GetRenderSettings() const { return m_renderSettings; }

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::unique_ptr<data::JsonDocument> m_document;
    void ReadRenderSettings(const data::JsonValue& member);

    std::vector<detail::ObjectNode> m_roots;
    SceneRenderSettings m_renderSettings;
};

}  // namespace engine
