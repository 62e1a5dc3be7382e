#pragma once
// A button that opens a web page in the system browser: only the address set in its template (an http or
// https address), which nothing changes at run time.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Button;
class HostBridge;
}  // namespace engine

class LinkButton final : public engine::Component {
public:
    /// Asks the host to open m_url; an address that is not http or https is refused with an error.
    void OnClickButton();
    const std::string& Url() const { return m_url; }

    /// Takes the button on the same object.
    void Awake() override;
    /// Listens to the button while enabled.
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<LinkButton>& t);

private:
    std::string m_url;  ///< set in the template only
    engine::Handle<engine::Button> m_button;
    engine::ListenerToken m_listener = 0;
    engine::HostBridge* m_host = nullptr;  // injected
};
