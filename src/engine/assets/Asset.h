#pragma once
// Content assets: where each one lives (its location in the catalogue) and the loaded objects (config assets,
// templates, scenes, and documents that other subsystems read: animator graphs, clips, sprites, localisation
// tables, resource lists). Libraries above give other content types classes of their own (models, materials,
// render textures, sounds: AssetKinds.h).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine::data {
class JsonDocument;
}  // namespace engine::data

namespace engine {

class AssetCatalogue;
class SceneObject;
class Transform;

/// The "type" of a content file.
enum class AssetType : std::uint8_t {
    Template, Scene, Config, Animator, Clip, Sprite, Sound, Localisation, Resources, Model, Material, RenderTexture
};

/// The content-file spelling ("template", "localisation", ...).
std::string_view AssetTypeName(AssetType type);
/// False (leaving `out` alone) for anything but one of the spellings AssetTypeName gives.
bool ParseAssetType(std::string_view name, AssetType& out);

/// What the catalogue knows of a content file without loading it: its header fields.
struct AssetLocation {
    std::string guid;     ///< 32 lower-case hex digits
    std::string name;
    std::string address;  ///< empty when the file has none
    std::vector<std::string> labels;
    AssetType type = AssetType::Config;
    int buildIndex = -1;  ///< scenes: position in the build list; -1 when not listed
    std::filesystem::path file;
};

/// A loaded asset. Loaded assets belong to their catalogue and stay loaded for the run.
class Asset {
public:
    static constexpr std::string_view kTypeName = "asset";

    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const AssetLocation& Location() const { return *m_location; }
    const std::string& Guid() const { return m_location->guid; }
    const std::string& Name() const { return m_location->name; }
    AssetType Type() const { return m_location->type; }
    /// The content file as text ("…/ui/Panel.template.json"), for messages.
    std::string FileName() const;
    AssetCatalogue& Catalogue() const { return *m_catalogue; }
    /// Problems met while loading (bad fields, unresolved references), each naming the file and the field.
    /// They are logged too; the asset is usable, with defaults where the data was bad.
    const std::vector<std::string>& Problems() const { return m_problems; }
    /// Records a problem (prefixed with the file name) and logs it as an error: for the asset's own Read and the
    /// readers its content's libraries register (AssetKinds), while it loads.
    void AddProblem(const std::string& text);
    /// Records problems that were logged already (a field reader's, which carry the file name).
    void KeepProblems(std::vector<std::string> lines);

protected:
    Asset() = default;
    /// Fills the asset from its whole file (which it may take over). False (with `error` set) when it cannot be used at all.
    virtual bool Read(data::JsonDocument& document, std::string& error) = 0;

private:
    friend class AssetCatalogue;
    const AssetLocation* m_location = nullptr;
    AssetCatalogue* m_catalogue = nullptr;
    std::vector<std::string> m_problems;
};

/// "type": "config": an object of a registered class ("class": "Full.Name") made through the type registry
/// and filled from "fields". The catalogue owns the object.
class ConfigAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "config";

    ConfigAsset() = default;
    ~ConfigAsset() override;

    const TypeInfo& Class() const { return *m_class; }
    /// The object as a pointer to Class().
    void* Object() const { return m_object; }
    /// The object as a T, or nullptr when Class() is not a T.
    template <class T>
    T* As() const {
        return m_object ? Cast<T>(m_object, *m_class) : nullptr;
    }

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    const TypeInfo* m_class = nullptr;
    void* m_object = nullptr;
};

/// Any other type (animator, clip, sprite, sound, localisation, resources): the whole file, kept for the
/// subsystem that reads it.
class DocumentAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "document";

    DocumentAsset();
    ~DocumentAsset() override;

    /// The file's JSON (engine/data/JsonFields.h reads it).
    const data::JsonDocument& Document() const { return *m_document; }

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::unique_ptr<data::JsonDocument> m_document;
};

/// An asset that templates and scenes place copies of with a {"model": key} node (TemplateAsset.h): a model
/// (engine/anim/ModelAsset.h).
class PlaceableAsset : public Asset {
public:
    /// Places a copy under `parent` whose animator plays the animator file `controller`, or the asset's own graph
    /// when it is null. Returns the copy's root; nullptr when nothing could be placed.
    virtual SceneObject* Instantiate(Transform* parent, bool startInactive = false,
                                     const Asset* controller = nullptr) const = 0;

protected:
    PlaceableAsset() = default;
};

/// How typed loads and references see an asset. T is Asset or a class derived from it, or a registered
/// config class (the result is then the config asset's object).
template <class T>
struct AssetTraits {
    static_assert(std::is_base_of_v<Asset, T> || Described<T>,
                  "assets are loaded as Asset classes or as registered config classes");

    /// The name used in load errors ("template", or the config class's full name).
    static std::string TypeName() {
        if constexpr (std::is_base_of_v<Asset, T>) return std::string(T::kTypeName);
        else return TypeOf<T>().FullName();
    }
    /// `asset` as a T; nullptr when it is not one.
    static T* Cast(Asset* asset) {
        if (!asset) return nullptr;
        if constexpr (std::is_base_of_v<Asset, T>) {
            return dynamic_cast<T*>(asset);
        } else {
            auto* config = dynamic_cast<ConfigAsset*>(asset);
            return config ? config->template As<T>() : nullptr;
        }
    }
};

}  // namespace engine
