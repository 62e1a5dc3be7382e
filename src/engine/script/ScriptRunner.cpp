#include "engine/script/ScriptRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

ScriptStep WaitFrames(ScriptCall& call) {
    int n = 0;
    if (call.args.size() != 1 || !ParseInt(call.args[0], n) || n < 0) {
        call.error = "wait-frames takes one whole number of frames";
        return ScriptStep::Failed;
    }
    return call.frame >= n ? ScriptStep::Done : ScriptStep::Continue;
}

ScriptStep WaitSecondsCommand(ScriptCall& call) {
    float seconds = 0.0f;
    if (call.args.size() != 1 || !ParseFloat(call.args[0], seconds) || seconds < 0.0f) {
        call.error = "wait-seconds takes one number of seconds of game time";
        return ScriptStep::Failed;
    }
    if (!call.state) call.state = std::make_shared<double>(call.runtime.Time().Time());
    double start = *static_cast<double*>(call.state.get());
    return call.runtime.Time().Time() - start + 1e-9 >= seconds ? ScriptStep::Done : ScriptStep::Continue;
}

ScriptStep LogCommand(ScriptCall& call) {
    std::string text;
    for (const auto& a : call.args) text += (text.empty() ? "" : " ") + a;
    log::Info("Script: " + text);
    return ScriptStep::Done;
}

ScriptStep QuitCommand(ScriptCall& call) {
    call.runtime.RequestQuit();
    return ScriptStep::Done;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime) : m_runtime(runtime) {
    RegisterCommand("wait-frames", {"N", "waits N frames"}, WaitFrames);
    RegisterCommand("wait-seconds", {"S", "waits S seconds of game time"}, WaitSecondsCommand);
    RegisterCommand("log", {"TEXT...", "writes \"Script: TEXT\" to the log"}, LogCommand);
    RegisterCommand("quit", {"", "asks the game to quit after this frame"}, QuitCommand);
    RegisterStandardScriptCommands(*this);
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::RegisterCommand(const std::string& name, ScriptSyntax syntax, Command command) {
    m_commands[name] = Registered{std::move(syntax), std::move(command)};
}

const ScriptSyntax* ScriptRunner::SyntaxOf(const std::string& name) const {
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : &it->second.syntax;
}

std::vector<std::string> ScriptRunner::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& [name, registered] : m_commands) names.push_back(name);
    return names;
}

std::string ScriptRunner::CommandList() const {
    auto usage = [](const std::string& name, const ScriptSyntax& syntax) {
        return syntax.arguments.empty() ? name : name + " " + syntax.arguments;
    };
    std::size_t width = 0;
    for (const auto& [name, registered] : m_commands) width = std::max(width, usage(name, registered.syntax).size());
    std::string out;
    for (const auto& [name, registered] : m_commands) {
        std::string line = usage(name, registered.syntax);
        line.resize(width + 2, ' ');
        out += line + registered.syntax.summary + "\n";
    }
    return out;
}

bool ScriptRunner::SplitWords(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    std::string word;
    bool inQuotes = false, hasWord = false;
    for (char ch : line) {
        if (ch == '"') {
            inQuotes = !inQuotes;
            hasWord = true;
        } else if (!inQuotes && (ch == ' ' || ch == '\t')) {
            if (hasWord) out.push_back(word);
            word.clear();
            hasWord = false;
        } else {
            word += ch;
            hasWord = true;
        }
    }
    if (inQuotes) return false;
    if (hasWord) out.push_back(word);
    return true;
}

bool ScriptRunner::Load(const std::string& text, const std::string& sourceName) {
    m_lines.clear();
    m_next = 0;
    m_frameInCommand = 0;
    m_state.reset();
    m_failed = false;
    m_failure.clear();
    m_source = sourceName;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        std::vector<std::string> words;
        Line line;
        line.number = number;
        if (!SplitWords(raw, words)) {
            Fail(line, "unclosed quote");
            return false;
        }
        line.name = words.front();
        line.args.assign(words.begin() + 1, words.end());
        if (!HasCommand(line.name)) {
            Fail(line, "unknown command '" + line.name + "'");
            return false;
        }
        m_lines.push_back(std::move(line));
    }
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path) {
    auto refuse = [&](const std::string& why) {
        m_lines.clear();
        m_next = 0;
        m_failed = true;
        m_failure = why;
        log::Error("Script: " + m_failure);
        return false;
    };
    // A folder opens as a stream that reads nothing; it would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return refuse("'" + path + "' is a folder, not a script file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot read script file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return refuse("cannot read script file '" + path + "'");
    return Load(text.str(), path);
}

void ScriptRunner::Fail(const Line& line, const std::string& why) {
    m_failed = true;
    m_failure = Format("{0}:{1}: {2}", m_source, line.number, why);
    log::Error("Script failed: " + m_failure);
}

void ScriptRunner::Tick() {
    // Several instant commands may finish in one frame; a command that continues ends the frame's work.
    while (!Finished()) {
        const Line& line = m_lines[m_next];
        ScriptCall call{m_runtime, line.args, m_frameInCommand, {}, m_state};
        ScriptStep step = m_commands[line.name].command(call);
        m_state = call.state;
        if (step == ScriptStep::Failed) {
            Fail(line, call.error.empty() ? line.name + " failed" : call.error);
            return;
        }
        if (step == ScriptStep::Continue) {
            ++m_frameInCommand;
            return;
        }
        ++m_next;
        m_frameInCommand = 0;
        m_state.reset();
    }
}

}  // namespace engine
