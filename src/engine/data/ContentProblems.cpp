/*
 * Builds each problem's text once, logs it if a level is set, and keeps it with its path in
 * reading order.
 */
#include "engine/data/ContentProblems.h"

namespace engine::data {

void ContentProblems::Add(const std::string& path, const std::string& what) {
    std::string text;
    if (!m_file.empty()) text += m_file + ": ";
    if (!path.empty()) text += path + ": ";
    text += what;
    // The source goes into the log line alone; the kept message starts with the file, path or
    // problem.
    if (m_level) log::Write(*m_level, m_source.empty() ? text : m_source + ": " + text);
    m_problems.push_back({std::move(text), path});
}

void ContentProblems::Append(const ContentProblems& other) {
    m_problems.insert(m_problems.end(), other.m_problems.begin(), other.m_problems.end());
}

std::vector<std::string> ContentProblems::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(m_problems.size());
    for (const ContentProblem& p : m_problems) texts.push_back(p.message);
    return texts;
}

}  // namespace engine::data
