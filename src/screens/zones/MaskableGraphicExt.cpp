/*
 * Writes a zone item's background gradient into the material of a gradient image, first making
 * sure that the image has a material instance of its own. The overload with a level index only
 * looks the item up and passes it on, so a null result is reported by the check in the other one.
 * Later calls for the same image reuse its instance.
 */
#include "screens/zones/MaskableGraphicExt.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "fighters/person/MaterialExtension.h"
#include "screens/zones/GradientMaterialImage.h"

namespace Korvo::Modules::LevelsZone::Extensions {

namespace {

/// The shader's key slots take the same colour and alpha keys.
Fighters::Gradient ShaderKeys(const engine::Gradient& gradient) {
    Fighters::Gradient keys;
    for (const auto& key : gradient.colorKeys) keys.colorKeys.push_back({key.color, key.time});
    for (const auto& key : gradient.alphaKeys) keys.alphaKeys.push_back({key.alpha, key.time});
    return keys;
}

}  // namespace

void MaskableGraphicExt::SetupBgGradient(UI::GradientMaterialImage* graphic, const ZoneItem* zoneItem) {
    if (!graphic || !zoneItem) {
        // When both are null, the message names only the graphic.
        engine::log::Error(std::string("MaskableGraphicExt -> SetupBgGradient: ") + (graphic ? "zoneItem" : "graphic") +
                           " is NULL!");
        return;
    }
    // The current material may be shared, so it is copied before any key is written; otherwise
    // other users of it would take on this gradient too.
    if (!graphic->HasOwnMaterial()) {
        std::shared_ptr<engine::Material> instance;
        if (const engine::Material* current = graphic->GetMaterial())
            instance = std::make_shared<engine::Material>(*current);
        else
            instance = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Gradient"));
        // The keys are read by the gradient shader only.
        if (!instance->GetShader() || instance->GetShader()->Kind() != engine::ShaderKind::Gradient)
            instance->SetShader(engine::Shader::Find("Engine/Gradient"));
        graphic->SetMaterial(std::move(instance), true);
    }
    // The material cannot be null here: it was either just set above or already owned, and
    // SetMaterial reports ownership only for a non-null one.
    Fighters::MaterialExtension::SetGradient(*graphic->GetMaterial(), ShaderKeys(zoneItem->CellBgGradient));
}

void MaskableGraphicExt::SetupBgGradient(UI::GradientMaterialImage* graphic, int levelIndex,
                                         Configs::ZonesConfig& zonesConfig) {
    SetupBgGradient(graphic, zonesConfig.GetZoneItem(levelIndex));
}

}  // namespace Korvo::Modules::LevelsZone::Extensions
