/*
 * Adds to the engine's toggle a pair of object groups that swap with its value: while enabled it
 * listens to its own change event, and each change runs ShowGroups.
 */
#include "screens/settings/SettingsToggle.h"

#include "engine/scene/SceneObject.h"

namespace Korvo::Modules::SettingsPanel::UI::SettingsToggle {

void SettingsToggle::Describe(engine::TypeBuilder<SettingsToggle>& t) {
    t.Name("Korvo.Modules.SettingsPanel.UI.SettingsToggle.SettingsToggle").Base<engine::Toggle>();
    t.Field("m_nocheckedGroup", &SettingsToggle::m_nocheckedGroup);
    t.Field("m_checkedGroup", &SettingsToggle::m_checkedGroup);
}

void SettingsToggle::OnEnable() {
    engine::Toggle::OnEnable();
    if (!m_listener) m_listener = OnValueChanged().AddListener([this](bool on) { ShowGroups(on); }, this);
}

void SettingsToggle::OnDisable() {
    // Undone in the reverse order of OnEnable. A value changed while disabled does not reach the
    // groups.
    if (m_listener) OnValueChanged().RemoveListener(m_listener);
    m_listener = 0;
    engine::Toggle::OnDisable();
}

void SettingsToggle::ShowGroups(bool isOn) {
    // Each group is checked separately, so a template may set just one.
    if (engine::SceneObject* off = m_nocheckedGroup.Get()) off->SetActive(!isOn);
    if (engine::SceneObject* on = m_checkedGroup.Get()) on->SetActive(isOn);
}

}  // namespace Korvo::Modules::SettingsPanel::UI::SettingsToggle
