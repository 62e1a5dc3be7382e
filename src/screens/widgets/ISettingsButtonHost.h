#pragma once
// A panel that carries the in-level settings button, as the widgets placed on it see it: the weapon buttons
// switch that button off when the player picks a set, without knowing the panel's class.
namespace engine {
class Button;
}

namespace UI::Widgets {

class ISettingsButtonHost {
public:
    virtual ~ISettingsButtonHost() = default;
    /// The settings button; null when the template has none.
    virtual engine::Button* ButSetting() const = 0;
};

}  // namespace UI::Widgets
