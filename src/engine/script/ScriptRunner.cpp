/*
 * Loads a text script, checks it against the registered command syntaxes and runs it one command
 * at a time. The constructor fills the command and value tables; Load then splits and checks every
 * line before the first one runs, so commands must be registered by then. Tick calls the current
 * line's command with a fresh ScriptCall and repeats that line on later ticks while it returns
 * Continue. The line index, the frame count within the command and the command's state live in the
 * runner between ticks, and all three start afresh when a command is done.
 */
#include "engine/script/ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// Tick passes frame 0 on the first call and adds one after each Continue. With N = 2 the calls at
// frames 0 and 1 continue and the one at frame 2 is done; N = 0 is done at once.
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
    // The first call stores the start time; Tick hands the same pointer back on later calls. It is
    // read back through a cast to double, so the stored type must stay double.
    if (!call.state) call.state = std::make_shared<double>(call.runtime.Time().Time());
    double start = *static_cast<double*>(call.state.get());
    // The small margin absorbs rounding in the accumulated time, which could otherwise cost one
    // more frame.
    return call.runtime.Time().Time() - start + 1e-9 >= seconds ? ScriptStep::Done : ScriptStep::Continue;
}

ScriptStep LogCommand(ScriptCall& call) {
    std::string text;
    for (const auto& a : call.args) text += (text.empty() ? "" : " ") + a;
    log::Info("Script: " + text);
    return ScriptStep::Done;
}

// The request does not end the script here: Done lets Tick move on as after any finished command.
ScriptStep QuitCommand(ScriptCall& call) {
    call.runtime.RequestQuit();
    return ScriptStep::Done;
}

// ---- Reading a syntax ("OBJECT STATE [LAYER] [MAX_FRAMES]") to check a line's words against it ----

struct SyntaxPart {
    // Value is a placeholder tested through m_values, Rest is one that may repeat at the end, Word
    // must match literally, and Choice must equal one of its alternatives.
    enum class Kind { Value, Rest, Word, Choice } kind = Kind::Value;
    std::string text;                  ///< the placeholder's name, or the word itself
    std::vector<std::string> choices;  ///< for Choice
};
using SyntaxForm = std::vector<SyntaxPart>;

// The order of tests matters: "on|off" has lower-case letters but must become a Choice, not a
// Word. One lower-case letter is enough for a literal word, so placeholders are written in
// capitals.
SyntaxPart PartOf(const std::string& word) {
    SyntaxPart part;
    part.text = word;
    if (word.find('|') != std::string::npos) {
        part.kind = SyntaxPart::Kind::Choice;
        std::size_t at = 0;
        for (std::size_t bar; (bar = word.find('|', at)) != std::string::npos; at = bar + 1)
            part.choices.push_back(word.substr(at, bar - at));
        // No bar follows the last alternative, so the loop leaves it for this line.
        part.choices.push_back(word.substr(at));
    } else if (word.size() > 3 && word.ends_with("...")) {
        part.kind = SyntaxPart::Kind::Rest;
        // The dots are cut off so that "TEXT..." is looked up in m_values as "TEXT".
        part.text = word.substr(0, word.size() - 3);
    } else if (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        part.kind = SyntaxPart::Kind::Word;
    }
    return part;
}

// Every way of writing the syntax from `at` to its closing bracket (or its end), each optional part in or out.
std::vector<SyntaxForm> FormsOf(const std::vector<std::string>& tokens, std::size_t& at) {
    // One empty form gives the first part something to extend. It also makes an empty syntax mean
    // exactly one form of zero words, which is a command without arguments.
    std::vector<SyntaxForm> forms{SyntaxForm{}};
    while (at < tokens.size() && tokens[at] != "]") {
        if (tokens[at] == "[") {
            ++at;
            // The position is shared with the recursive call, which stops on the closing bracket
            // without consuming it.
            const std::vector<SyntaxForm> inner = FormsOf(tokens, at);
            if (at < tokens.size()) ++at;  // the closing bracket
            // Keeping the old forms and adding each joined with each inner form doubles the list
            // for a simple bracket. "OBJECT STATE [LAYER] [MAX_FRAMES]" ends with four forms, of
            // 2, 3, 3 and 4 words.
            std::vector<SyntaxForm> grown = forms;  // the part left out
            for (const SyntaxForm& form : forms)
                for (const SyntaxForm& in : inner) {
                    SyntaxForm both = form;
                    both.insert(both.end(), in.begin(), in.end());
                    grown.push_back(std::move(both));
                }
            forms = std::move(grown);
        } else {
            const SyntaxPart part = PartOf(tokens[at++]);
            for (SyntaxForm& form : forms) form.push_back(part);
        }
    }
    return forms;
}

// Brackets become tokens of their own even when they touch a word: "[LAYER]" gives "[", "LAYER"
// and "]".
std::vector<SyntaxForm> FormsOf(const std::string& arguments) {
    std::vector<std::string> tokens;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) tokens.push_back(word);
        word.clear();
    };
    for (char c : arguments) {
        if (c == '[' || c == ']') {
            flush();
            tokens.emplace_back(1, c);
        } else if (c == ' ' || c == '\t') {
            flush();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it to push it.
    flush();
    std::size_t at = 0;
    return FormsOf(tokens, at);
}

bool WholeNumberFrom(const std::string& word, int least) {
    int value = 0;
    return ParseInt(word, value) && value >= least;
}

// Infinity and NaN are refused even where the range spans every finite float.
bool NumberIn(const std::string& word, float least, float most) {
    float value = 0.0f;
    return ParseFloat(word, value) && std::isfinite(value) && value >= least && value <= most;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime) : m_runtime(runtime) {
    RegisterCommand("wait-frames", {"N", "waits N frames"}, WaitFrames);
    RegisterCommand("wait-seconds", {"S", "waits S seconds of game time"}, WaitSecondsCommand);
    RegisterCommand("log", {"TEXT...", "writes \"Script: TEXT\" to the log"}, LogCommand);
    RegisterCommand("quit", {"", "asks the game to quit after this frame"}, QuitCommand);
    // Runs before the definitions below, so for a placeholder defined in both places the one below
    // wins.
    RegisterStandardScriptCommands(*this);

    // The values the engine's commands and the game's take; a library may define more for its own commands.
    constexpr float kAny = std::numeric_limits<float>::max();
    for (const char* count : {"N", "COUNT", "MAX_FRAMES", "LAYER"})
        DefineValue(count, "a whole number of at least 0", [](const std::string& w) { return WholeNumberFrom(w, 0); });
    DefineValue("FRAMES", "a whole number of at least 1", [](const std::string& w) { return WholeNumberFrom(w, 1); });
    // INT_MIN as the lower bound leaves only the test that the word parses as an int.
    for (const char* code : {"RESULT", "PLAY_AGAIN"})
        DefineValue(code, "a whole number", [](const std::string& w) { return WholeNumberFrom(w, INT_MIN); });
    for (const char* coordinate : {"X", "Y", "Z", "X1", "Y1", "X2", "Y2"})
        DefineValue(coordinate, "a number", [kAny](const std::string& w) { return NumberIn(w, -kAny, kAny); });
    for (const char* amount : {"S", "TOLERANCE"})
        DefineValue(amount, "a number of at least 0", [kAny](const std::string& w) { return NumberIn(w, 0.0f, kAny); });
    DefineValue("PROGRESS", "a number from 0 to 1", [](const std::string& w) { return NumberIn(w, 0.0f, 1.0f); });
    DefineValue("FILE", "a file name", [](const std::string& w) { return !w.empty(); });
}

ScriptRunner::~ScriptRunner() = default;

// Registering a name again replaces the whole entry and drops its extra check, so CheckWith has to
// come after the registration it belongs to.
void ScriptRunner::RegisterCommand(const std::string& name, ScriptSyntax syntax, Command command) {
    m_commands[name] = Registered{std::move(syntax), std::move(command), {}};
}

// An unregistered name is ignored silently. The check sees only arguments that already fit the
// syntax.
void ScriptRunner::CheckWith(const std::string& name, std::function<std::string(const std::vector<std::string>&)> check) {
    auto it = m_commands.find(name);
    if (it != m_commands.end()) it->second.check = std::move(check);
}

// The rule is keyed by placeholder alone, so it applies to every command whose syntax uses that
// name; a later definition replaces it.
void ScriptRunner::DefineValue(const std::string& placeholder, std::string description,
                               std::function<bool(const std::string&)> accepts) {
    m_values[placeholder] = Value{std::move(description), std::move(accepts)};
}

// Returns an empty string when the arguments are acceptable, and also for an unknown command,
// which Load rejects beforehand. Each form of the syntax is tried in turn. If none fits, the first
// mismatch in a form of suitable length is the reason given, and failing that the number of words.
std::string ScriptRunner::CheckArguments(const std::string& name, const std::vector<std::string>& args) const {
    const ScriptSyntax* syntax = SyntaxOf(name);
    if (!syntax) return {};
    // Why the word does not fit the part; empty when it does.
    auto misfit = [this](const SyntaxPart& part, const std::string& word) -> std::string {
        switch (part.kind) {
            case SyntaxPart::Kind::Word:
                return word == part.text ? std::string() : "'" + word + "' is not '" + part.text + "'";
            case SyntaxPart::Kind::Choice: {
                if (std::find(part.choices.begin(), part.choices.end(), word) != part.choices.end()) return {};
                std::string list;
                // Joins the alternatives as "a, b or c".
                for (std::size_t i = 0; i < part.choices.size(); ++i)
                    list += (i == 0 ? "" : i + 1 == part.choices.size() ? " or " : ", ") + part.choices[i];
                return "'" + word + "' is not " + list;
            }
            case SyntaxPart::Kind::Value:
            case SyntaxPart::Kind::Rest: {
                auto it = m_values.find(part.text);
                // A placeholder without a definition accepts any word.
                if (it == m_values.end() || !it->second.accepts || it->second.accepts(word)) return {};
                return part.text + " '" + word + "' is not " + it->second.description;
            }
        }
        return {};
    };

    const std::vector<SyntaxForm> forms = FormsOf(syntax->arguments);
    const auto& check = m_commands.at(name).check;
    std::string why;
    std::size_t shortest = std::numeric_limits<std::size_t>::max(), longest = 0;
    const SyntaxForm* shortestForm = nullptr;
    bool open = false;  // some form takes any number of words from its length on
    for (const SyntaxForm& form : forms) {
        // Only a Rest part in last place may repeat; elsewhere it stands for one word.
        const bool rest = !form.empty() && form.back().kind == SyntaxPart::Kind::Rest;
        if (form.size() < shortest) {
            shortest = form.size();
            shortestForm = &form;
        }
        longest = std::max(longest, form.size());
        open = open || rest;
        // A repeating form needs at least its own length, so "log" without any text is refused.
        if (rest ? args.size() < form.size() : args.size() != form.size()) continue;
        std::string formWhy;
        // Words beyond the form's length are tested against its last part: "log a b c" has one
        // part, and all three words meet it. An empty form gets here only with no arguments, so
        // the size minus one is never computed for it.
        for (std::size_t i = 0; i < args.size() && formWhy.empty(); ++i)
            formWhy = misfit(form[std::min(i, form.size() - 1)], args[i]);
        if (formWhy.empty()) {
            // The words fit the syntax: what it cannot say is the command's own check.
            why = check ? check(args) : std::string();
            // A refusal by the command's own check is final: it replaces any earlier mismatch, and
            // no further form is tried.
            if (why.empty()) return {};
            break;
        }
        if (why.empty()) why = formWhy;
    }
    // Still empty means no form had a suitable length. For "wait-frames" alone the result is "N is
    // missing", and for "wait-frames 3 4" it is "'4' is one word too many". The last case covers a
    // gap between forms, as with two words for "A [B C]".
    if (why.empty()) {
        if (args.size() < shortest && shortestForm) why = (*shortestForm)[args.size()].text + " is missing";
        else if (!open && args.size() > longest) why = "'" + args[longest] + "' is one word too many";
        else why = Format("{0} word(s) do not fit", args.size());
    }
    return name + " takes " + (syntax->arguments.empty() ? std::string("nothing") : syntax->arguments) + ": " + why;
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
    // The widest usage is measured first so that the summaries line up two spaces after it. With
    // "wait-frames N" as the widest at 13 characters, "quit" is padded to 15.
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

// Quotes only switch blank-splitting off and on and are dropped from the word, so a"b c"d becomes
// "ab cd". There is no escape for a literal quote.
bool ScriptRunner::SplitWords(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    std::string word;
    // hasWord is kept apart from the text so that "" yields an empty argument instead of
    // vanishing.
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
    // The words before the open quote are still in out, so the caller must not use them after
    // false.
    if (inQuotes) return false;
    if (hasWord) out.push_back(word);
    return true;
}

// Stops at the first bad line with the failure recorded, so a mistake late in a script shows up
// before its first command runs.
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
        // Counted before blank and comment lines are skipped, so that messages give the line
        // number of the source text.
        ++number;
        // LoadFile reads in binary mode, so a Windows line ending leaves its carriage return here;
        // it would otherwise become part of the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t first = raw.find_first_not_of(" \t");
        // Only a # that starts the line makes a comment; later in the line it is ordinary text.
        if (first == std::string::npos || raw[first] == '#') continue;
        std::vector<std::string> words;
        Line line;
        line.number = number;
        if (!SplitWords(raw, words)) {
            Fail(line, "unclosed quote");
            return false;
        }
        // The line has a non-blank character and its quotes are closed, so there is at least one
        // word.
        line.name = words.front();
        line.args.assign(words.begin() + 1, words.end());
        if (!HasCommand(line.name)) {
            Fail(line, "unknown command '" + line.name + "'");
            return false;
        }
        if (const std::string why = CheckArguments(line.name, line.args); !why.empty()) {
            Fail(line, why);
            return false;
        }
        m_lines.push_back(std::move(line));
    }
    return true;
}

bool ScriptRunner::LoadFile(const std::string& path) {
    // For failures that have no script line to point at. It clears the lines so that a previously
    // loaded script does not stay behind.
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
    // The overload with an error code does not throw; a path that does not exist gives false here
    // and is refused when the stream fails to open.
    if (std::filesystem::is_directory(path, ec)) return refuse("'" + path + "' is a folder, not a script file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot read script file '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return refuse("cannot read script file '" + path + "'");
    return Load(text.str(), path);
}

// The message has the form "source:line: reason". Load calls this for a line not yet in m_lines,
// so the line itself is passed in.
void ScriptRunner::Fail(const Line& line, const std::string& why) {
    m_failed = true;
    m_failure = Format("{0}:{1}: {2}", m_source, line.number, why);
    log::Error("Script failed: " + m_failure);
}

// Meant to run once a frame, since each Continue counts as one frame of the current command.
void ScriptRunner::Tick() {
    // Several instant commands may finish in one frame; a command that continues ends the frame's work.
    while (!Finished()) {
        const Line& line = m_lines[m_next];
        ScriptCall call{m_runtime, line.args, m_frameInCommand, {}, m_state};
        ScriptStep step = m_commands[line.name].command(call);
        // The call is a temporary, so state that the command created must be copied back or it
        // would be lost before the next tick.
        m_state = call.state;
        if (step == ScriptStep::Failed) {
            Fail(line, call.error.empty() ? line.name + " failed" : call.error);
            return;
        }
        if (step == ScriptStep::Continue) {
            // The line index stays put, so the next tick calls the same command with a higher
            // frame number.
            ++m_frameInCommand;
            return;
        }
        ++m_next;
        m_frameInCommand = 0;
        // Without this reset a second wait-seconds would measure from the start time of the one
        // before.
        m_state.reset();
    }
}

}  // namespace engine
