#pragma once
// The kinds of content that libraries above the catalogue read, one table per runtime (rt.Get<AssetKinds>(),
// which the catalogue consults on every load): the asset class a content type loads as, readers for the field
// types whose content values name assets of those kinds (meshes, materials, textures), and the members of
// scene files such a library reads ("renderSettings"). Each kind registers itself (ModelAsset::RegisterKind,
// AudioClip::RegisterKind, ...); engine::BindEngineServices registers the engine's in every runtime it sets up.
// Register before content loads: an asset already loaded keeps the class it was read as.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine::data {
class JsonValue;
struct ReadContext;
}  // namespace engine::data

namespace engine {

class FieldType;
class Runtime;

/// Makes the loaded-asset object for a content type (the catalogue fills it through Asset::Read).
using AssetMaker = std::unique_ptr<Asset> (*)();

/// Reads the content value `json` (at member path `path`) into `value`, a field of Custom type `type`, loading
/// the assets it names through `catalogue`; false when it does not handle `type`. Problems go to `ctx`.
using AssetFieldReader = std::function<bool(AssetCatalogue& catalogue, const FieldType& type, void* value,
                                            const data::JsonValue& json, const std::string& path,
                                            data::ReadContext& ctx)>;

/// A member of scene files that a library above the catalogue reads, and what it does as scenes come and go.
struct SceneSection {
    /// The member's name ("renderSettings").
    std::string member;
    /// Reads the member while the scene asset loads (only when the file has it); what it returns stays with the
    /// asset and is handed to `loaded`. Problems go on the asset (Asset::AddProblem, Asset::KeepProblems).
    std::function<std::shared_ptr<const void>(Asset& scene, const data::JsonValue& member)> read;
    /// The scene with membership id `sceneId` has joined the loaded scenes, before it becomes the active scene
    /// and before its objects are built. `section` is what `read` returned; null when the file has no member.
    std::function<void(Runtime& runtime, std::uint32_t sceneId, const void* section)> loaded;
    /// The scene has left the loaded scenes: its objects are destroyed and another scene (or none) is active.
    std::function<void(Runtime& runtime, std::uint32_t sceneId)> unloaded;
};

class AssetKinds {
public:
    explicit AssetKinds(Runtime& runtime);
    ~AssetKinds();
    AssetKinds(const AssetKinds&) = delete;
    AssetKinds& operator=(const AssetKinds&) = delete;

    /// Gives content type `type` an asset class of its own; types without one load as DocumentAsset. Template,
    /// scene and config keep their own classes (an error in the log; ignored). Registering a type again
    /// replaces its maker.
    void RegisterAssetClass(AssetType type, AssetMaker maker);
    /// A new object of the class registered for `type`; nullptr when none is.
    std::unique_ptr<Asset> NewAsset(AssetType type) const;

    /// Adds a reader of Custom field types; readers are tried in the order added.
    void AddFieldReader(AssetFieldReader reader);
    /// Runs the readers until one handles `type`; false when none does.
    bool ReadField(AssetCatalogue& catalogue, const FieldType& type, void* value, const data::JsonValue& json,
                   const std::string& path, data::ReadContext& ctx) const;

    /// Adds a member of scene files; a section for a member that has one already replaces it.
    void AddSceneSection(SceneSection section);
    /// Every section, in the order added.
    const std::vector<SceneSection>& SceneSections() const { return m_sections; }
    /// nullptr when no section reads `member`.
    const SceneSection* FindSceneSection(std::string_view member) const;

private:
    std::vector<AssetMaker> m_makers;  // by AssetType
    std::vector<AssetFieldReader> m_fieldReaders;
    std::vector<SceneSection> m_sections;
};

}  // namespace engine
