#include "screens/gifts/GiftScreens.h"

#include <cmath>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/Layers.h"

namespace GiftScreens {

float ToolProgress(const engine::Image* fill) { return fill ? fill->FillAmount() : 0.0f; }

std::string ProgressText(float value) {
    // Truncated toward zero, as a whole percent; the small bias keeps 0.29 * 100 from reading 28.
    const int percent = static_cast<int>(std::trunc(value * 100.0f + 1e-4f));
    return std::to_string(percent) + "%";
}

void SetToolProgress(engine::Image* fill, engine::Text* text, float value) {
    if (fill) fill->SetFillAmount(value);
    if (text) text->SetText(ProgressText(value));
}

const engine::TemplateAsset* LoadTemplate(engine::Runtime& runtime, const engine::AssetRef<engine::TemplateAsset>& reference,
                                          const std::string& owner) {
    if (const engine::TemplateAsset* held = reference.Get()) return held;
    if (!reference.IsValid()) return nullptr;
    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    const engine::AssetLocation* location = catalogue.Find(reference.Key());
    if (!location) {
        engine::log::Warning(owner + ": the gift model '" + reference.Key() + "' is not in the content.");
        return nullptr;
    }
    return dynamic_cast<const engine::TemplateAsset*>(catalogue.LoadNow(*location));
}

engine::SceneObject* MakeItemPreview(engine::Runtime& runtime, ::Modules::Core::Modules::Scripts::UI::UI3DObject* holder,
                                     const engine::TemplateAsset& model, engine::Container* container,
                                     const ::Modules::Core::Modules::Scripts::UI::IItemView* view) {
    if (!holder) return nullptr;
    engine::SceneObject* preview = engine::CreateObject(runtime, "item_preview");
    preview->SetLayer(holder->Object().Layer());
    if (engine::SceneObject* instance = engine::Instantiate(model, &preview->GetTransform(), container)) {
        // Centred on what it draws, so that the holder turns it about its middle.
        if (const auto* renderer = instance->GetComponentInChildren<engine::Renderer>(true)) {
            const engine::Vec3 centre = renderer->WorldBounds().center;
            instance->GetTransform().SetPosition(instance->GetTransform().Position() - centre);
        }
    }
    holder->SetupInstance(preview, view);
    preview->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    preview->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f));
    using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
    Layers::SetLayerOnAll(preview, Layers(holder->World()).UI_INDEX);
    return preview;
}

void SendPopup(Korvo::Core::Platform::Interfaces::IAnalytics* analytics, const char* eventName, const std::string& placement) {
    if (!analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", placement);
    analytics->CustomEvent(eventName, &parameters);
}

}  // namespace GiftScreens
