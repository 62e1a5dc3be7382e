/*
 * Flips an on/off state and keeps the toggles of one group exclusive. Both setters and clicks end
 * in Set, which checks the group's rule, stores the state, updates the check graphic, switches the
 * others off and notifies last. Exclusivity is enforced only while the group is active and
 * enabled. Membership is held on both sides, as the toggle's group handle and the group's list.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Name("Engine.UI.Toggle").Base<Selectable>();
    t.Field("m_isOn", &Toggle::m_isOn);
    t.Field("m_group", &Toggle::m_group);
    t.Field("m_graphic", &Toggle::m_graphic);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = m_group.Get();
    const bool grouped = group && group->IsActiveAndEnabled();
    if (grouped && !on && m_isOn && !group->AllowSwitchOff()) {
        // The only toggle on stays on; another toggle turning on is what switches it off.
        bool otherOn = false;
        for (Toggle* t : group->Toggles())
            if (t != this && t->m_isOn) otherOn = true;
        if (!otherOn) return;
    }
    if (m_isOn == on) return;
    // Stored before the others are turned off, so their listeners already find this toggle on.
    // They hear their change first; this toggle's listeners come last.
    m_isOn = on;
    ShowState();
    if (grouped && on) group->TurnOthersOff(*this, notify);
    if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Remove(*this);
    m_group = group;
    if (group) {
        group->Add(*this);
        // A toggle that joins while on takes over from the one that was on.
        if (m_isOn && group->IsActiveAndEnabled()) group->TurnOthersOff(*this, true);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowState();
}

void Toggle::OnEnable() {
    // Content may have set the group field directly.
    if (ToggleGroup* group = m_group.Get()) group->Add(*this);
    ShowState();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.Get()) group->Remove(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    // Event routing looks only at active and enabled, so a blocked toggle still receives the click
    // and has to ignore it here.
    if (!IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Name("Engine.UI.ToggleGroup").Base<Component>();
    t.Field("m_allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

void ToggleGroup::Add(Toggle& toggle) {
    for (const auto& h : m_toggles)
        if (h.Get() == &toggle) return;
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    // Also drops handles whose toggle no longer exists.
    std::erase_if(m_toggles, [&](const Handle<Toggle>& h) { return !h.Get() || h.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    // A new list, so a listener may join or leave the group while a caller loops over it. The
    // Group check leaves out a toggle whose group field was changed without SetGroup.
    std::vector<Toggle*> out;
    for (const auto& h : m_toggles)
        if (Toggle* t = h.Get(); t && t->Group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return true;
    return false;
}

void ToggleGroup::TurnOthersOff(Toggle& keep, bool notify) {
    for (Toggle* t : Toggles())
        if (t != &keep && t->m_isOn) {
            t->m_isOn = false;
            t->ShowState();
            if (notify) t->m_onValueChanged.Invoke(false);
        }
}

}  // namespace engine
