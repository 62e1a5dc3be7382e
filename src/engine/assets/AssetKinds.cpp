/*
 * Keeps the registrations that extend asset loading: a maker per asset type, field readers and
 * scene sections. Makers sit in a table indexed by type, while readers and sections are searched
 * in order.
 */
#include "engine/assets/AssetKinds.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// One slot for each value up to RenderTexture, null until a maker is registered. A type numbered
// above it falls outside the table and is refused.
AssetKinds::AssetKinds(Runtime&) : m_makers(static_cast<std::size_t>(AssetType::RenderTexture) + 1, nullptr) {}

AssetKinds::~AssetKinds() = default;

void AssetKinds::RegisterAssetClass(AssetType type, AssetMaker maker) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= m_makers.size() || type == AssetType::Template || type == AssetType::Scene ||
        type == AssetType::Config) {
        log::Error("RegisterAssetClass: the type '" + std::string(AssetTypeName(type)) +
                   "' keeps its own asset class; ignored.");
        return;
    }
    // A later registration for the same type replaces the earlier one.
    m_makers[index] = maker;
}

std::unique_ptr<Asset> AssetKinds::NewAsset(AssetType type) const {
    const auto index = static_cast<std::size_t>(type);
    // Null tells the caller to choose a class itself.
    if (index >= m_makers.size() || !m_makers[index]) return nullptr;
    return m_makers[index]();
}

void AssetKinds::AddFieldReader(AssetFieldReader reader) {
    if (reader) m_fieldReaders.push_back(std::move(reader));
}

bool AssetKinds::ReadField(AssetCatalogue& catalogue, const FieldType& type, void* value, const data::JsonValue& json,
                           const std::string& path, data::ReadContext& ctx) const {
    // Readers run in the order they were added, and the first to return true ends the search.
    for (const AssetFieldReader& read : m_fieldReaders)
        if (read(catalogue, type, value, json, path, ctx)) return true;
    return false;
}

void AssetKinds::AddSceneSection(SceneSection section) {
    auto same = std::find_if(m_sections.begin(), m_sections.end(),
                             [&](const SceneSection& s) { return s.member == section.member; });
    // Member names stay unique: a second section for a member takes the first one's place.
    if (same != m_sections.end()) *same = std::move(section);
    else m_sections.push_back(std::move(section));
}

const SceneSection* AssetKinds::FindSceneSection(std::string_view member) const {
    for (const SceneSection& s : m_sections)
        if (s.member == member) return &s;
    return nullptr;
}

}  // namespace engine
