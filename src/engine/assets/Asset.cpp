/*
 * Turns the JSON of a content file into a loaded asset and collects the problems met on the way. A
 * config asset checks its class, creates the object and then fills its fields, while a document
 * asset just takes the JSON over. Errors that make an asset unusable return false with a message;
 * lesser ones are recorded and loading goes on. The catalogue pointer must be set before a config
 * asset is read, because its field reader needs it.
 */
#include "engine/assets/Asset.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReading.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/Component.h"

namespace engine {

namespace {

// Indexed by the value of AssetType, so the order must match the enum, and a new type needs its
// name at the same position.
constexpr std::array<std::string_view, 12> kTypeNames = {
    "template",     "scene",     "config", "animator", "clip",         "sprite",
    "sound",        "localisation", "resources", "model", "material", "rendertexture"};

// Members every content file may have besides its body.
bool IsHeaderMember(std::string_view key) {
    return key == "guid" || key == "name" || key == "address" || key == "labels" || key == "type";
}

}  // namespace

std::string_view AssetTypeName(AssetType type) {
    const auto i = static_cast<std::size_t>(type);
    // A value outside the table gives "unknown", which ParseAssetType does not accept back.
    return i < kTypeNames.size() ? kTypeNames[i] : std::string_view("unknown");
}

bool ParseAssetType(std::string_view name, AssetType& out) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) {
            out = static_cast<AssetType>(i);
            return true;
        }
    }
    return false;
}

Asset::~Asset() = default;

// Empty while no location is set.
std::string Asset::FileName() const { return m_location ? m_location->file.generic_string() : std::string(); }

void Asset::AddProblem(const std::string& text) {
    std::string line = FileName() + ": " + text;
    // Logged before the move below empties the line.
    log::Error(line);
    m_problems.push_back(std::move(line));
}

void Asset::KeepProblems(std::vector<std::string> lines) {
    for (auto& l : lines) m_problems.push_back(std::move(l));
}

// ---- config assets ----------------------------------------------------------------------------------

ConfigAsset::~ConfigAsset() {
    // The object is held as void*, so only its class can destroy it. It is null when Read failed
    // before creating one.
    if (m_object) m_class->Destroy(m_object);
}

// The checks that can fail come before anything is created, so a false return leaves both m_class
// and m_object null.
bool ConfigAsset::Read(data::JsonDocument& content, std::string& error) {
    const nlohmann::json& document = content.Root();
    auto cls = document.find("class");
    if (cls == document.end() || !cls->is_string()) {
        error = "'class' must name a registered class";
        return false;
    }
    const std::string& className = cls->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Instance().Find(className);
    if (!type) {
        error = "class '" + className + "' is not registered";
        return false;
    }
    // Checked before CanCreate so that a component gets the message saying where it belongs.
    if (type->IsA(TypeOf<Component>())) {
        error = "class '" + className + "' is a component; components belong in templates and scenes";
        return false;
    }
    if (!type->CanCreate()) {
        error = "class '" + className + "' cannot be created (abstract, or no default constructor)";
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (!IsHeaderMember(it.key()) && it.key() != "class" && it.key() != "fields")
            AddProblem("unknown member '" + it.key() + "'; ignored");
    // Set before the object exists, since As and the destructor use the two together.
    m_class = type;
    // From here on the asset is usable: references from the fields back to this asset see the object.
    m_object = type->Create();
    // These run before the fields are read, and also when the file has no "fields" at all.
    for (const AssetReadMethod& read : type->AssetReadMethods()) read(m_object, *this);
    auto fields = document.find("fields");
    if (fields == document.end()) return true;
    data::ReadContext ctx = MakeReadContext(Catalogue(), FileName());
    // A wrong type here is only a problem, not a failure: the object already exists and stays
    // usable with its defaults.
    if (!fields->is_object()) {
        ctx.Problem("fields", "expected an object of field values; every field keeps its default");
    } else {
        data::ReadObject(*type, m_object, *fields, ctx);
    }
    // Kept without logging again; AddProblem would print each line twice and repeat the file name.
    KeepProblems(ctx.problems.Texts());
    return true;
}

// ---- documents --------------------------------------------------------------------------------------

DocumentAsset::DocumentAsset() : m_document(std::make_unique<data::JsonDocument>()) {}
// Defined here because the header only declares JsonDocument, and unique_ptr needs the full type
// to delete it.
DocumentAsset::~DocumentAsset() = default;

bool DocumentAsset::Read(data::JsonDocument& document, std::string& error) {
    // Moves the tree instead of copying it, so the caller's document no longer holds the content
    // afterwards.
    m_document->Root() = std::move(document.Root());
    return true;
}

}  // namespace engine
