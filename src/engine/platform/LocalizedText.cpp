/*
 * Writes a label's text from a translated term and named parameters. Changes to either are stored
 * first and then run through OnLocalize, which looks the term up in Localization, fills in the
 * placeholders and writes the Text found by Target. The text captured in Awake stands in when the
 * lookup finds nothing.
 */
#include "engine/platform/LocalizedText.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Parameter::Describe(TypeBuilder<Parameter>& t) {
    t.Name("Engine.LocalizedText.Parameter");
    t.Field("name", &Parameter::name);
    t.Field("value", &Parameter::value);
}

void LocalizedText::Describe(TypeBuilder<LocalizedText>& t) {
    t.Name("Engine.LocalizedText").Base<Component>();
    t.Field("m_term", &LocalizedText::m_term);
    t.Field("m_parameters", &LocalizedText::m_parameters);
    t.Field("m_text", &LocalizedText::m_text);
}

// Looks the label up on first use and keeps it in m_text; a label already set there wins.
Text* LocalizedText::Target() {
    if (!m_text.Get()) m_text = Object().GetComponent<Text>();
    return m_text.Get();
}

// Must run before the first OnLocalize overwrites the label, or the fallback would be a
// translation.
void LocalizedText::Awake() {
    if (Text* text = Target()) m_fallback = text->GetText();
}

void LocalizedText::SetTerm(std::string term) {
    m_term = std::move(term);
    // A new term gets its own warning.
    m_warnedMissing = false;
    OnLocalize();
}

void LocalizedText::SetParameterValue(const std::string& name, std::string value, bool localize) {
    bool found = false;
    for (Parameter& p : m_parameters)
        if (p.name == name) {
            p.value = std::move(value);
            found = true;
            break;
        }
    if (!found) m_parameters.push_back({name, std::move(value)});
    if (localize) OnLocalize();
}

std::string LocalizedText::ParameterValue(const std::string& name) const {
    for (const Parameter& p : m_parameters)
        if (p.name == name) return p.value;
    return {};
}

void LocalizedText::OnLocalize() {
    Text* text = Target();
    if (!text) return;
    std::string pattern;
    if (std::optional<std::string> translated = Rt().Get<Localization>().GetTranslation(m_term)) {
        pattern = std::move(*translated);
    } else {
        if (!m_warnedMissing && !m_term.empty())
            log::Warning("LocalizedText on '" + Object().Name() + "': no translation of '" + m_term + "'; the label's own text is used.");
        m_warnedMissing = true;
        pattern = m_fallback;
    }
    for (const Parameter& p : m_parameters) {
        const std::string key = "{" + p.name + "}";
        // The search resumes after the inserted value, so a value holding its own placeholder
        // cannot loop forever: in "Level {n}" with n = "12" the match is at 6 and the next search
        // starts at 8.
        for (std::size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + p.value.size()))
            pattern.replace(at, key.size(), p.value);
    }
    text->SetText(std::move(pattern));
}

}  // namespace engine
