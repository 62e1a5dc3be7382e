/*
 * Stateless helpers for a gift bar, a gift model preview, a rewarded video and popup analytics;
 * the caller passes in what they work on. A model goes through two steps: LoadTemplate turns a
 * reference into a template or null, and MakeItemPreview takes a real template, so the caller
 * checks for null in between. The video request is the one step that answers through callbacks,
 * which are tied to the life of an owner object.
 */
#include "screens/gifts/GiftScreens.h"

#include <cmath>
#include <memory>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/person/PersonMesh.h"
#include "engine/core/Handle.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/Layers.h"
#include "screens/widgets/ButtonWidget.h"

namespace GiftScreens {

float ToolProgress(const engine::Image* fill) { return fill ? fill->FillAmount() : 0.0f; }

// Nothing is clamped here: 1.25 reads "125%".
std::string ProgressText(float value) {
    // Truncated toward zero, as a whole percent; the small bias keeps 0.29 * 100 from reading 28.
    const int percent = static_cast<int>(std::trunc(value * 100.0f + 1e-4f));
    return std::to_string(percent) + "%";
}

// The text is built from the value passed in, not read back from the image, and either of the two
// may be null.
void SetToolProgress(engine::Image* fill, engine::Text* text, float value) {
    if (fill) fill->SetFillAmount(value);
    if (text) text->SetText(ProgressText(value));
}

const engine::TemplateAsset* LoadTemplate(engine::Runtime& runtime, const engine::AssetRef<engine::TemplateAsset>& reference,
                                          const std::string& owner) {
    // A template already held skips the catalogue; an empty reference gives null without a
    // warning.
    if (const engine::TemplateAsset* held = reference.Get()) return held;
    if (!reference.IsValid()) return nullptr;
    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    const engine::AssetLocation* location = catalogue.Find(reference.Key());
    if (!location) {
        engine::log::Warning(owner + ": the gift model '" + reference.Key() + "' is not in the content.");
        return nullptr;
    }
    // An asset of another type also ends as null, with no warning.
    return dynamic_cast<const engine::TemplateAsset*>(catalogue.LoadNow(*location));
}

engine::SceneObject* MakeItemPreview(engine::Runtime& runtime, ::Modules::Core::Modules::Scripts::UI::UI3DObject* holder,
                                     const engine::TemplateAsset& model, engine::Container* container,
                                     const ::Modules::Core::Modules::Scripts::UI::IItemView* view) {
    if (!holder) return nullptr;
    engine::SceneObject* preview = engine::CreateObject(runtime, "item_preview");
    preview->SetLayer(holder->Object().Layer());
    engine::SceneObject* instance = engine::Instantiate(model, &preview->GetTransform(), container);
    const bool person = instance && instance->GetComponentInChildren<Fighters::PersonMesh>(true) != nullptr;
    if (instance && !person) {
        // Centred on what it draws, so that the holder turns it about its middle.
        if (const auto* renderer = instance->GetComponentInChildren<engine::Renderer>(true)) {
            const engine::Vec3 centre = renderer->WorldBounds().center;
            // Shifting by the centre moves the drawn middle, not the pivot, to the origin: a pivot
            // at (1, 0, 0) with its centre at (1, 2, 0) goes to (0, -2, 0).
            instance->GetTransform().SetPosition(instance->GetTransform().Position() - centre);
        }
    }
    if (person) {
        // A person's meshes come with its skin, after this frame, so its box cannot be measured yet: it stands
        // on the bottom of the holder's box (its origin is at its feet), about 1.6 units tall filling the box.
        const engine::Bounds& box = holder->BorderBounds();
        engine::Transform& t = preview->GetTransform();
        t.SetParent(&holder->GetTransform(), false);
        // Extents are half sizes: with extents.y = 100 the scale is 120, so 1.6 units stand 192
        // tall in a box of 200. This branch bypasses SetupInstance, so of the view's options only
        // MultipleScale counts.
        t.SetLocalScale(engine::Vec3(box.extents.y * 1.2f * (view ? view->MultipleScale() : 1.0f)));
        t.SetLocalPosition(engine::Vec3(box.center.x, box.center.y - box.extents.y, box.center.z));
        t.SetLocalEulerAngles(engine::Vec3(0.0f));
    } else {
        holder->SetupInstance(preview, view);
        // Zeroed after SetupInstance, so that these values replace whatever pose it left.
        preview->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
        preview->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f));
    }
    using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
    // Runs last, once the instance hangs below the preview, and replaces the layer copied from the
    // holder.
    Layers::SetLayerOnAll(preview, Layers(holder->World()).UI_INDEX);
    return preview;
}

void HideButton(::ButtonWidget* button) {
    if (!button) return;
    button->HideWidget();
    button->SetActive(false);
}

void ShowRewardedVideo(Korvo::Core::Platform::Interfaces::IAds& ads, const std::string& placement,
                       const engine::TrackedObject* owner, std::function<void()> onReward, std::function<void()> onBack) {
    const engine::LifetimeGuard alive(owner);
    // Shared, because the callbacks are copied and must all see the same flag. The first answer
    // wins: a reward reported after a close is dropped.
    auto answered = std::make_shared<bool>(false);
    auto back = [alive, answered, onBack = std::move(onBack)] {
        if (!alive.Alive() || *answered) return;
        *answered = true;
        // The flag is already set here, so a callback that triggers another answer cannot run a
        // second one.
        if (onBack) onBack();
    };
    ads.TryShowRewardedVideo(
        back,
        [alive, answered, onReward = std::move(onReward)] {
            if (!alive.Alive() || *answered) return;
            *answered = true;
            if (onReward) onReward();
        },
        [back](const std::string&) { back(); }, placement);
}

void SendPopup(Korvo::Core::Platform::Interfaces::IAnalytics* analytics, const char* eventName, const std::string& placement) {
    if (!analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", placement);
    // The parameters live on this stack frame, so the pointer is valid only during the call.
    analytics->CustomEvent(eventName, &parameters);
}

}  // namespace GiftScreens
