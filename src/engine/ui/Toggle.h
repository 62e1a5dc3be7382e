#pragma once
// An on/off control: a click flips it; value-changed listeners hear only real changes. Toggles in one group
// are exclusive.
#include <vector>

#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);

    bool IsOn() const { return m_isOn; }
    /// Sets the state; listeners are called only when it changes. In a group, turning on turns the others off
    /// (each of them notifying), and turning off the only toggle that is on is refused unless the group allows
    /// switching off.
    void SetIsOn(bool on);
    /// The same without calling the listeners (the group's rules still apply).
    void SetIsOnWithoutNotify(bool on);
    ListenerList<bool>& OnValueChanged() { return m_onValueChanged; }

    /// Optional exclusive group.
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    /// Optional graphic (a check mark) enabled while the toggle is on.
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& event) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool m_isOn = false;
    Handle<ToggleGroup> m_group;
    Handle<Graphic> m_graphic;
    ListenerList<bool> m_onValueChanged;
};

/// Makes its toggles exclusive: at most one is on (exactly one once any is, unless switching off is allowed).
class ToggleGroup final : public Component {
public:
    static void Describe(TypeBuilder<ToggleGroup>& t);

    /// Let the toggle that is on be turned off, leaving none on; default false.
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    bool AnyTogglesOn() const;
    /// The live toggles of this group, in the order they joined.
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnOthersOff(Toggle& keep, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace engine
