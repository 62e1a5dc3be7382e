/*
 * Answers host calls from a table of handlers keyed by method name. SetAnswer, On and Fail each
 * overwrite the method's single entry, so the latest call wins, and Answer runs that entry or
 * falls back to a default value.
 */
#include "engine/platform/ScriptedHost.h"

#include <utility>

namespace engine {

void ScriptedHost::SetAnswer(const std::string& method, HostValue value) {
    m_handlers[method] = [value = std::move(value)](const HostCall&, std::string&) -> std::optional<HostValue> {
        return value;
    };
}

void ScriptedHost::On(const std::string& method, Handler handler) { m_handlers[method] = std::move(handler); }

void ScriptedHost::Fail(const std::string& method, std::string error) {
    m_handlers[method] = [error = std::move(error)](const HostCall&, std::string& out) -> std::optional<HostValue> {
        out = error;
        return std::nullopt;
    };
}

// Before Attach has set m_bridge the message is dropped, not queued.
void ScriptedHost::Post(std::string object, std::string operation, std::string payload) {
    if (m_bridge) m_bridge->PostMessage(std::move(object), std::move(operation), std::move(payload));
}

std::optional<HostValue> ScriptedHost::Answer(const HostCall& call, std::string& error) {
    auto it = m_handlers.find(call.method);
    if (it == m_handlers.end()) return DefaultHostValue(call.result);
    // A copy: the handler may script this very method again while it runs.
    Handler handler = it->second;
    return handler(call, error);
}

}  // namespace engine
