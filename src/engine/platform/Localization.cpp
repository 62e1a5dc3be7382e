/*
 * Turns term sources, JSON documents named by the game, into a lookup from term and language code
 * to text. Registering a source only records its name; the language list and the term table change
 * when UpdateSources runs. Lookups use the current language code, which starts from the stored
 * preferences and changes through SetLanguageAndCode. Overrides set at run time are kept apart
 * from the table and win over it.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Preferences.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

Localization::Localization(Runtime& runtime) : m_runtime(runtime) {
    // The stored pair is taken as it is; no source has been read yet, so it cannot be checked
    // against the language list.
    if (auto* prefs = runtime.TryGet<PreferencesService>()) {
        m_language = prefs->Store().GetString(kLanguageKey);
        m_code = prefs->Store().GetString(kLanguageCodeKey);
    }
}

bool Localization::HasGlobalSource(std::string_view assetName) const {
    return std::find(m_sources.begin(), m_sources.end(), assetName) != m_sources.end();
}

void Localization::AddGlobalSource(std::string assetName) {
    if (!HasGlobalSource(assetName)) m_sources.push_back(std::move(assetName));
}

// Rebuilds from nothing in the order the sources were added, so earlier sources take precedence. A
// source that fails is logged and skipped; the current language and the overrides stay untouched.
void Localization::UpdateSources() {
    m_languages.clear();
    m_table.clear();
    auto& catalogue = m_runtime.Get<AssetCatalogue>();
    // A source is named by its asset name, its GUID or its address.
    for (const std::string& name : m_sources) {
        const AssetLocation* location = catalogue.Find(name);
        if (!location) {
            const auto all = catalogue.Locations();
            auto it = std::find_if(all.begin(), all.end(), [&name](const AssetLocation* l) { return l->name == name; });
            if (it != all.end()) location = *it;
        }
        std::string error;
        // The cast also gives null for an asset of another type; the error text may then be empty,
        // which the message below allows for.
        auto* asset = location ? dynamic_cast<DocumentAsset*>(catalogue.LoadNow(*location, &error)) : nullptr;
        if (!asset) {
            log::Error("Localization: the term source '" + name + "' cannot be read" +
                       (error.empty() ? std::string() : ": " + error));
            continue;
        }
        const nlohmann::json& doc = asset->Document().Root();
        const auto languages = doc.find("languages");
        const auto terms = doc.find("terms");
        if (languages == doc.end() || !languages->is_array() || terms == doc.end() || !terms->is_object()) {
            log::Error("Localization: the term source '" + name + "' needs a \"languages\" list and a \"terms\" map");
            continue;
        }
        for (const auto& entry : *languages) {
            if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
                !entry.value("code", nlohmann::json()).is_string()) {
                log::Error("Localization: '" + name + "' has a language without a name and a code; skipped");
                continue;
            }
            Language language{entry["name"].get<std::string>(), entry["code"].get<std::string>()};
            // The first entry with a given name keeps its code: after "English"/"en", a later
            // "English"/"en-GB" is dropped.
            if (GetLanguageCode(language.name).empty()) m_languages.push_back(std::move(language));
        }
        for (const auto& [term, texts] : terms->items()) {
            if (!texts.is_object()) continue;
            // Sources merge per language: if an earlier one gave a term "en" and this one has "en"
            // and "de", only "de" is added.
            auto& row = m_table[term];
            for (const auto& [code, text] : texts.items())
                if (text.is_string()) row.try_emplace(code, text.get<std::string>());
        }
    }
}

std::string Localization::DeviceLanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string text(value);
        // "de_DE.UTF-8" is cut to "de"; without a separator the whole value is kept.
        const std::size_t end = text.find_first_of("_.@");
        std::string code = Lower(text.substr(0, end));
        // "C.UTF-8" arrives here as "c" and ends the search, so later variables are not read and
        // the result is "en".
        if (code == "c" || code == "posix") break;
        if (!code.empty()) return code;
    }
    return "en";
}

// Compares whole codes without regard to case: "EN" finds "en", but "en" does not find "en-US".
std::string Localization::GetSupportedLanguage(std::string_view code) const {
    const std::string wanted = Lower(code);
    for (const Language& l : m_languages)
        if (Lower(l.code) == wanted) return l.name;
    return {};
}

std::string Localization::GetLanguageCode(std::string_view name) const {
    for (const Language& l : m_languages)
        if (l.name == name) return l.code;
    return {};
}

void Localization::SetLanguageAndCode(std::string name, std::string code, bool remember) {
    m_language = std::move(name);
    m_code = std::move(code);
    if (!remember) return;
    if (auto* prefs = m_runtime.TryGet<PreferencesService>()) {
        // Written from the members, since the parameters have been moved from.
        prefs->Store().SetString(kLanguageKey, m_language);
        prefs->Store().SetString(kLanguageCodeKey, m_code);
    }
}

// An override answers in every language. Otherwise the code must match the source's key exactly,
// case included, with no fallback to another language.
std::optional<std::string> Localization::GetTranslation(std::string_view term) const {
    if (auto it = m_overrides.find(term); it != m_overrides.end()) return it->second;
    auto row = m_table.find(term);
    if (row == m_table.end()) return std::nullopt;
    auto text = row->second.find(m_code);
    if (text == row->second.end()) return std::nullopt;
    return text->second;
}

void Localization::SetTranslation(std::string term, std::string text) {
    // Empty text removes the override, so the table's text shows again.
    if (text.empty()) {
        m_overrides.erase(term);
        return;
    }
    m_overrides[std::move(term)] = std::move(text);
}

}  // namespace engine
