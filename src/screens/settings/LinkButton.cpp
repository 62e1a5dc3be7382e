/*
 * Turns each click on the button of its own object into a request to the host to open the
 * template's address, for as long as the component is enabled.
 */
#include "screens/settings/LinkButton.h"

#include "engine/platform/Browser.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void LinkButton::Describe(engine::TypeBuilder<LinkButton>& t) {
    t.Name("LinkButton").Base<engine::Component>();
    t.Field("m_url", &LinkButton::m_url);
    t.Inject(&LinkButton::m_host);
}

void LinkButton::Awake() { m_button = Object().GetComponent<engine::Button>(); }

void LinkButton::OnEnable() {
    // The token doubles as the "already listening" mark: enabling twice without a disable between
    // adds no second listener, so one click opens one page.
    if (engine::Button* button = m_button.Get(); button && !m_listener)
        m_listener = button->OnClick().AddListener([this] { OnClickButton(); }, this);
}

void LinkButton::OnDisable() {
    if (engine::Button* button = m_button.Get()) button->OnClick().RemoveListener(m_listener);
    m_listener = 0;
}

void LinkButton::OnClickButton() {
    if (m_host) engine::OpenURL(*m_host, m_url);
}
