#pragma once
// What the wardrobe finale asks of the in-level game panel: the sub-level row, the wardrobe widget and the
// flash. The panel lives with the screens; the finale finds it through the UI manager as this interface.
namespace Mono::CustomLevels {

class IWardrobeGamePanel {
public:
    virtual ~IWardrobeGamePanel() = default;
    virtual void HideSublevelsWidget() = 0;
    virtual void ShowWardrobeWidget() = 0;
    virtual void HideWardrobeWidget() = 0;
    virtual void ShowFlashWidget() = 0;
    /// True for the game event's panel: its finale ends without a flash and without a photo.
    virtual bool IsGameEventPanel() const { return false; }
};

}  // namespace Mono::CustomLevels
