/*
 * Keeps translations in a map where an empty text removes the entry, so a term that is found never
 * yields an empty string.
 */
#include "modules/ui/adapters/LocalizedTerms.h"

namespace Modules::Core::Adapters {

std::optional<std::string> LocalizedTerms::GetTranslation(std::string_view term) const {
    auto it = m_terms.find(term);
    if (it == m_terms.end()) return std::nullopt;
    return it->second;
}

void LocalizedTerms::SetTranslation(std::string term, std::string text) {
    if (text.empty()) {
        m_terms.erase(term);
        return;
    }
    m_terms[std::move(term)] = std::move(text);
}

}  // namespace Modules::Core::Adapters
