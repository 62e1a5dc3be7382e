#pragma once
// What the result-screen gift panels share: the bar's fill and percent text, the bar's sprites, the model
// preview made for the UI holder, and the offer analytics.
#include <functional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"

class ButtonWidget;
namespace engine {
class Container;
class Image;
class Runtime;
class SceneObject;
class Text;
class TrackedObject;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Modules::Gifts {
class GiftsToIcons;
}
namespace Modules::Core::Modules::Scripts::UI {
class IItemView;
class UI3DObject;
}  // namespace Modules::Core::Modules::Scripts::UI

namespace GiftScreens {

/// The fill amount of `fill`, 0 without an image.
float ToolProgress(const engine::Image* fill);
/// Sets the fill amount and writes "{0}%" of the value times 100 truncated toward zero (0.999 shows 99%).
void SetToolProgress(engine::Image* fill, engine::Text* text, float value);
/// The percent text as it reads for `value` (0..1).
std::string ProgressText(float value);

/// The loaded template of `reference`: the one it holds, else a load from the catalogue now; null (with a
/// warning naming `owner`) when the key is not in the content.
const engine::TemplateAsset* LoadTemplate(engine::Runtime& runtime, const engine::AssetRef<engine::TemplateAsset>& reference,
                                          const std::string& owner);

/// A new object "item_preview" on the layer of `holder`'s object with an instance of `model` made through
/// `container`, moved so that the centre of its first renderer's bounds lies at the world origin; then the holder
/// takes it with `view`'s options, it gets zero local position and angles and the UI layer on everything below
/// it. Returns the preview (null without a holder).
engine::SceneObject* MakeItemPreview(engine::Runtime& runtime, ::Modules::Core::Modules::Scripts::UI::UI3DObject* holder,
                                     const engine::TemplateAsset& model, engine::Container* container,
                                     const ::Modules::Core::Modules::Scripts::UI::IItemView* view);

/// Hides a button widget and switches its object off (the game's buttons have no hide clip of their own).
void HideButton(::ButtonWidget* button);

/// Asks `ads` for a rewarded video on `placement`. Exactly one of the two runs, once, and only while `owner`
/// lives: `onReward` after a watched video, `onBack` when it closes or fails first (the close that follows every
/// reward runs nothing).
void ShowRewardedVideo(Korvo::Core::Platform::Interfaces::IAds& ads, const std::string& placement,
                       const engine::TrackedObject* owner, std::function<void()> onReward, std::function<void()> onBack);

/// "offer_show_popup", "offer_accept_popup" or "offer_skip_popup" with "popup_name" = `placement`.
void SendPopup(Korvo::Core::Platform::Interfaces::IAnalytics* analytics, const char* eventName, const std::string& placement);

}  // namespace GiftScreens
