#pragma once
// A scene from content ("type": "scene"): its place in the build list ("build"), its root objects ("roots":
// nodes as in templates, sharing one local-id space) and the members that libraries above read (scene
// sections of AssetKinds.h: "renderSettings", the scene's look, read by engine/render/RenderSettings.h).
// SceneManager loads and unloads them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

namespace detail {
struct ObjectNode;  // engine/assets/detail/TemplateNode.h
}

class SceneAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "scene";

    SceneAsset();
    ~SceneAsset() override;

    /// Position in the build list; -1 when the scene is not listed.
    int BuildIndex() const { return Location().buildIndex; }
    const std::vector<detail::ObjectNode>& Roots() const { return m_roots; }
    /// What the scene section of `member` read from the file; null when the file has no such member (or no
    /// section reads it).
    const void* Section(std::string_view member) const;

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::unique_ptr<data::JsonDocument> m_document;
    std::vector<detail::ObjectNode> m_roots;
    std::vector<std::pair<std::string, std::shared_ptr<const void>>> m_sections;
};

}  // namespace engine
