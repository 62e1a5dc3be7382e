/*
 * Builds an event's named parameters and renders them as text. Parameters sit in a vector searched
 * from the front, which keeps the order of adding, and AnalyticsEvent reaches them through a
 * shared pointer.
 */
#include "framework/analytics/AnalyticsEvent.h"

#include <stdexcept>

#include "engine/core/Format.h"

namespace Korvo::Core::Platform::Analytics {

std::string AnalyticsValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                return engine::Format("{0}", v);
            }
        },
        m_value);
}

void AnalyticsParameters::Add(std::string name, AnalyticsValue value) {
    // The vector accepts duplicates, so this check is what keeps names unique.
    if (Contains(name)) throw std::invalid_argument("AnalyticsParameters: the parameter '" + name + "' is already present");
    m_entries.emplace_back(std::move(name), std::move(value));
}

void AnalyticsParameters::Set(std::string name, AnalyticsValue value) {
    for (Entry& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(name), std::move(value));
}

// The pointer refers into the vector, so a later Add, or a Set of a new name, can invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == name) return &entry.second;
    }
    return nullptr;
}

AnalyticsEvent::AnalyticsEvent(std::string name)
    : m_name(std::move(name)), m_parameters(std::make_shared<AnalyticsParameters>()) {}

AnalyticsEvent AnalyticsEvent::AddParameter(std::string parameterName, AnalyticsValue value) {
    m_parameters->Add(std::move(parameterName), std::move(value));
    // The returned copy shares the parameters, so the addition holds even if the caller drops the
    // result.
    return *this;
}

std::string AnalyticsEvent::ToString() const {
    std::string text = m_name + " (";
    for (const auto& [name, value] : *m_parameters) {
        text += '"';
        text += name;
        text += "\": \"";
        text += value.ToString();
        text += "\", ";
    }
    // Drops the last comma and space. With no parameters the same cut would remove the " ("
    // instead, hence the guard.
    if (!m_parameters->Empty()) text.resize(text.size() - 2);
    text += ')';
    return text;
}

}  // namespace Korvo::Core::Platform::Analytics
