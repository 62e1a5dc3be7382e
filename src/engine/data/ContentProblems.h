#pragma once
// The problems met while reading content or saved data: the one way the readers of content fields, animator
// graphs and clips, and saved records report them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::data {

/// One problem: where it is and what it says.
struct ContentProblem {
    /// The whole text as reported ("fighter.json: m_moves[0].m_damage: expected an integer, ...").
    std::string message;
    /// The member path alone ("m_moves[0].m_damage"); empty for the document or value itself.
    std::string path;
};

/// The problems of one read, in reading order. Each is kept as "<file>: <path>: <what>" (the empty parts left
/// out) and logged when it is added: at the log's level (none: the caller reports them), with the source the
/// reader names ("AnimatorController 'Curtain'") in front.
class ContentProblems {
public:
    explicit ContentProblems(std::string file = {}, std::optional<log::Level> level = log::Level::Warning)
        : m_file(std::move(file)), m_level(level) {}

    /// Adds the problem `what` at `path` ("m_items[2].m_name"; empty for the document itself).
    void Add(const std::string& path, const std::string& what);
    /// Adds problems another read collected, without logging them again.
    void Append(const ContentProblems& other);

    /// What log lines start with; a reader names what it reads unless the caller named it first.
    void NameSource(std::string source) {
        if (m_source.empty()) m_source = std::move(source);
    }
    const std::string& File() const { return m_file; }

    bool Empty() const { return m_problems.empty(); }
    std::size_t Count() const { return m_problems.size(); }
    const std::vector<ContentProblem>& All() const { return m_problems; }
    /// The kept texts, in reading order.
    std::vector<std::string> Texts() const;

private:
    std::string m_file;
    std::optional<log::Level> m_level;
    std::string m_source;
    std::vector<ContentProblem> m_problems;
};

}  // namespace engine::data
