#pragma once
// Translations of terms from localisation tables in the content ("type": "localisation"):
//
//   {"languages": [{"name": "English", "code": "en"}, {"name": "Russian", "code": "ru"}],
//    "terms": {"error_try_again_notification": {"en": "Try again later", "ru": "..."}}}
//
// Tables are global sources listed by asset name; UpdateSources reads them again. The chosen language is
// remembered in the preferences store for later runs. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

/// A runtime service (`rt.Get<Localization>()`).
class Localization {
public:
    struct Language {
        std::string name;  ///< "English"
        std::string code;  ///< "en"
    };

    /// Preference keys of the remembered language.
    static constexpr const char* kLanguageKey = "Localization.Language";
    static constexpr const char* kLanguageCodeKey = "Localization.LanguageCode";

    explicit Localization(Runtime& runtime);

    /// Names of the localisation assets the terms come from, in lookup order.
    const std::vector<std::string>& GlobalSources() const { return m_sources; }
    bool HasGlobalSource(std::string_view assetName) const;
    void AddGlobalSource(std::string assetName);
    /// Reads every source again; a missing or malformed table is an error in the log and is skipped.
    void UpdateSources();

    /// The languages of all sources, first mention first.
    const std::vector<Language>& SupportedLanguages() const { return m_languages; }
    /// The device's language as a code ("de" for LANG=de_DE.UTF-8); "en" when the environment names none.
    static std::string DeviceLanguageCode();
    /// The name of the supported language whose code is `code` (case does not matter); empty when none.
    std::string GetSupportedLanguage(std::string_view code) const;
    /// The code of a supported language by name; empty when none.
    std::string GetLanguageCode(std::string_view name) const;

    /// Makes `name` the current language; with `remember`, it is written to the preferences store.
    void SetLanguageAndCode(std::string name, std::string code, bool remember = true);
    const std::string& CurrentLanguage() const { return m_language; }
    const std::string& CurrentLanguageCode() const { return m_code; }

    /// The translation of `term` in the current language (terms set in code first, then the sources in
    /// order); nullopt when there is none.
    std::optional<std::string> GetTranslation(std::string_view term) const;
    /// Sets (or, with an empty text, removes) a translation made in code, in every language.
    void SetTranslation(std::string term, std::string text);

private:
    Runtime& m_runtime;
    std::vector<std::string> m_sources;
    std::vector<Language> m_languages;
    // term -> language code -> text, from the sources (first source wins)
    std::map<std::string, std::map<std::string, std::string>, std::less<>> m_table;
    std::map<std::string, std::string, std::less<>> m_overrides;
    std::string m_language;
    std::string m_code;
};

}  // namespace engine
