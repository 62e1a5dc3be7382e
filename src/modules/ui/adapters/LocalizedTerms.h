#pragma once
// The smallest stand-in for the localisation library until the engine has one: translations of terms by
// name, per runtime (rt.Get<LocalizedTerms>()).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace Modules::Core::Adapters {

class LocalizedTerms {
public:
    explicit LocalizedTerms(engine::Runtime&) {}

    /// The translation of `term` in the current language; nullopt when the term has none.
    std::optional<std::string> GetTranslation(std::string_view term) const;
    /// Sets (or, with an empty text, removes) the translation of `term`.
    void SetTranslation(std::string term, std::string text);

private:
    std::map<std::string, std::string, std::less<>> m_terms;
};

}  // namespace Modules::Core::Adapters
