/*
 * Builds a Material from the JSON of a material file. RegisterKind gives the asset registry a
 * factory for the asset and a reader for fields that hold a shared material; Read does the
 * parsing. A missing or unknown shader stops the load with an error, while a bad or unknown member
 * elsewhere only adds a problem and the remaining members still apply. The values go into the one
 * Material that GetMaterial shares out.
 */
#include "engine/render/MaterialAsset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentReading.h"
#include "engine/core/FieldType.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/SharedAssetField.h"

namespace engine {

MaterialAsset::MaterialAsset() = default;
MaterialAsset::~MaterialAsset() = default;

void MaterialAsset::RegisterKind(AssetKinds& kinds) {
    kinds.RegisterAssetClass(AssetType::Material, []() -> std::unique_ptr<Asset> { return std::make_unique<MaterialAsset>(); });
    kinds.AddFieldReader([](AssetCatalogue& catalogue, const FieldType& type, void* value, const data::JsonValue& json,
                            const std::string& path, data::ReadContext& ctx) {
        // Returning false declines a field of any other type; only a shared pointer to Material
        // goes on to the shared-asset lookup.
        if (!dynamic_cast<const SharedPtrFieldType<Material>*>(&type)) return false;
        return detail::ReadSharedAssetField<Material, MaterialAsset>(catalogue, value, json.Get(), path, ctx,
                                                                     AssetType::Material,
                                                                     [](MaterialAsset& a) { return a.GetMaterial(); });
    });
}

bool MaterialAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    auto shaderMember = document.find("shader");
    if (shaderMember == document.end() || !shaderMember->is_string()) {
        error = "'shader' must name a shader (\"Engine/Lit\", \"Engine/Unlit\", ...)";
        return false;
    }
    auto shader = Shader::Find(shaderMember->get<std::string>());
    if (!shader) {
        error = "there is no shader '" + shaderMember->get<std::string>() + "'";
        return false;
    }
    // The shader has to be resolved first because the Material is constructed from it; both early
    // returns above leave m_material as it was.
    m_material = std::make_shared<Material>(shader);
    m_material->name = Name();
    data::ReadContext ctx = MakeReadContext(Catalogue(), FileName());
    // Walks one group of properties, giving `read` the name, the JSON value and a dotted path:
    // `_Tiling` under `vectors` gets the path `vectors._Tiling`. A group that is not an object is
    // reported and skipped whole.
    auto eachProperty = [&](const std::string& key, const nlohmann::json& member, auto&& read) {
        if (!member.is_object()) {
            AddProblem("'" + key + "' must be an object of property names; ignored");
            return;
        }
        for (auto p = member.begin(); p != member.end(); ++p) read(p.key(), *p, key + "." + p.key());
    };
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        // These members are not material properties, and the shader was handled above; without
        // this test they would be reported as unknown by the last branch.
        if (key == "guid" || key == "name" || key == "address" || key == "labels" || key == "type" || key == "shader")
            continue;
        if (key == "colors" || key == "vectors") {
            const bool colors = key == "colors";
            eachProperty(key, *it, [&](const std::string& name, const nlohmann::json& j, const std::string& path) {
                Vec4 v(0.0f);
                // The property is set only when the read succeeds, so a malformed entry leaves it
                // unset instead of writing zeros.
                if (data::ReadValue(FieldTypeOf<Vec4>(), &v, j, ctx, path)) {
                    if (colors) m_material->SetColor(name, v);
                    else m_material->SetVector(name, v);
                }
            });
        } else if (key == "floats") {
            eachProperty(key, *it, [&](const std::string& name, const nlohmann::json& j, const std::string& path) {
                float v = 0.0f;
                if (data::ReadValue(FieldTypeOf<float>(), &v, j, ctx, path)) m_material->SetFloat(name, v);
            });
        } else if (key == "ints") {
            eachProperty(key, *it, [&](const std::string& name, const nlohmann::json& j, const std::string& path) {
                int v = 0;
                if (data::ReadValue(FieldTypeOf<int>(), &v, j, ctx, path)) m_material->SetInt(name, v);
            });
        } else if (key == "textures") {
            eachProperty(key, *it, [&](const std::string& name, const nlohmann::json& j, const std::string& path) {
                std::shared_ptr<Texture> texture;
                if (data::ReadValue(FieldTypeOf<std::shared_ptr<Texture>>(), &texture, j, ctx, path))
                    m_material->SetTexture(name, std::move(texture));
            });
        } else if (key == "renderQueue") {
            // JSON numbers with a fraction part count as floating point: 3000 is accepted, 3000.0
            // is refused.
            if (it->is_number_integer()) m_material->SetRenderQueue(it->get<int>());
            else AddProblem("'renderQueue' must be a whole number; the shader's queue used");
        } else {
            AddProblem("unknown member '" + key + "'; ignored");
        }
    }
    // What the value readers gathered in ctx is handed over once, after the loop, and does not
    // fail the load.
    KeepProblems(ctx.problems.Texts());
    return true;
}

}  // namespace engine
