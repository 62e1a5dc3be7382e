#pragma once
// A localised label: the translation of a term in the current language, with its named parameters
// ("Level {level_number}") filled in, written to the Text on the same object.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Text;

class LocalizedText final : public Component {
public:
    /// One named parameter: "{name}" in the translation becomes `value`.
    struct Parameter {
        std::string name;
        std::string value;

        static void Describe(TypeBuilder<Parameter>& t);
    };

    static void Describe(TypeBuilder<LocalizedText>& t);

    const std::string& Term() const { return m_term; }
    /// A new term, localised at once.
    void SetTerm(std::string term);
    /// Sets (or adds) a parameter; with `localize` the text is written again at once.
    void SetParameterValue(const std::string& name, std::string value, bool localize = true);
    /// The parameter's value; empty when it is not set.
    std::string ParameterValue(const std::string& name) const;
    /// Writes the text: the term's translation (or, when there is none, the text the label held when this
    /// component woke, with a warning once) with every parameter filled in. A missing label does nothing.
    void OnLocalize();

    void Awake() override;
    void OnEnable() override { OnLocalize(); }

private:
    Text* Target();

    std::string m_term;
    std::vector<Parameter> m_parameters;
    Handle<Text> m_text;        ///< the label written; the Text on the same object when not set
    std::string m_fallback;     // the label's own text at wake-up, used while the term has no translation
    bool m_warnedMissing = false;
};

}  // namespace engine
