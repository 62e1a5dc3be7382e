#pragma once
// Drives a running game from a text script: one command a line, each taking one or more frames.
//
//   # comments and blank lines are skipped
//   wait-frames 30
//   click "Start"                 (a button by object name or path)
//   assert-pref CurrentLevelIndex_L 2
//
// Later libraries register more commands (panels, animator states) with RegisterCommand, each with how it is
// written; CommandList() prints them all (`posefight --list-script-commands`).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;
class ScriptRunner;

/// What one frame of a command did.
enum class ScriptStep { Continue, Done, Failed };

/// How a command is written, shown by ScriptRunner::CommandList and checked by Load for every line.
struct ScriptSyntax {
    /// What follows the name: VALUES in upper case (what a value must be is the runner's, see DefineValue),
    /// [optional] parts in brackets, a|b for choices, other lower-case words as they stand, VALUE... for one or
    /// more words; empty when the command takes nothing.
    std::string arguments;
    /// One line on what it does.
    std::string summary;
};

/// The context a command gets each frame it runs.
struct ScriptCall {
    Runtime& runtime;
    const std::vector<std::string>& args;  ///< words after the command name (quotes removed)
    int frame = 0;                         ///< frames this command has run so far, 0 on its first
    std::string error;                     ///< set with Failed
    std::shared_ptr<void> state;           ///< a command's own state across its frames
};

class ScriptRunner {
public:
    using Command = std::function<ScriptStep(ScriptCall&)>;

    explicit ScriptRunner(Runtime& runtime);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Adds or replaces a command by name, with how it is written.
    void RegisterCommand(const std::string& name, ScriptSyntax syntax, Command command);
    bool HasCommand(const std::string& name) const { return m_commands.count(name) != 0; }
    /// The syntax a command was registered with; nullptr when there is no such command.
    const ScriptSyntax* SyntaxOf(const std::string& name) const;
    /// Names of every registered command, in name order.
    std::vector<std::string> CommandNames() const;
    /// One line a command in name order: the name and its arguments, then the summary in a column.
    std::string CommandList() const;

    /// Says what a placeholder of the syntaxes takes: every word a line gives for it must pass `accepts`, or
    /// the line fails with "'word' is not <description>" ("a whole number of at least 0"). A placeholder that no
    /// definition names takes any word. Replaces an earlier definition of the same name.
    void DefineValue(const std::string& placeholder, std::string description,
                     std::function<bool(const std::string&)> accepts);
    /// Adds a check of a command's words beyond what its syntax says (how many of the optional words a choice
    /// allows): `check` gets the words of a line that fits the syntax and returns why they will not do, or
    /// nothing. Load runs it with the syntax.
    void CheckWith(const std::string& name, std::function<std::string(const std::vector<std::string>&)> check);
    /// Empty when `args` fit the syntax of the command `name` and pass its CheckWith check, else why not
    /// ("wait-frames takes N: N 'x' is not a whole number of at least 0"). A command the runner does not have
    /// is not checked here.
    std::string CheckArguments(const std::string& name, const std::vector<std::string>& args) const;

    /// Parses a script; false (and an error naming the line) on an unknown command, a bad quote, or arguments
    /// that do not fit the command's syntax: every line is checked before the first one runs.
    bool Load(const std::string& text, const std::string& sourceName = "script");
    bool LoadFile(const std::string& path);

    /// Runs one frame's worth of the script (the runtime calls it once a frame at the end of the frame).
    void Tick();
    bool Finished() const { return m_next >= m_lines.size() || m_failed; }
    bool Failed() const { return m_failed; }
    const std::string& FailureText() const { return m_failure; }

    /// Splits a script line into words; "double quotes" group words. Returns false on an unclosed quote.
    static bool SplitWords(const std::string& line, std::vector<std::string>& out);

private:
    struct Line {
        int number = 0;
        std::string name;
        std::vector<std::string> args;
    };
    void Fail(const Line& line, const std::string& why);

    Runtime& m_runtime;
    struct Registered {
        ScriptSyntax syntax;
        Command command;
        std::function<std::string(const std::vector<std::string>&)> check;
    };
    std::map<std::string, Registered> m_commands;
    struct Value {
        std::string description;
        std::function<bool(const std::string&)> accepts;
    };
    std::map<std::string, Value> m_values;
    std::vector<Line> m_lines;
    std::string m_source;
    std::size_t m_next = 0;
    int m_frameInCommand = 0;
    std::shared_ptr<void> m_state;
    bool m_failed = false;
    std::string m_failure;
};

/// Adds click, drag, wait-state, wait-object, wait-panel (alias wait-component), assert-pref, screenshot,
/// wait-rest, colliders, set-trigger, wait-camera, wait-blend and trace-camera (the constructor adds wait-frames,
/// wait-seconds, log and quit).
void RegisterStandardScriptCommands(ScriptRunner& runner);
/// An active object by name (first in hierarchy order) or by a path from a root ("Canvas/Panel/Start").
SceneObject* FindScriptObject(Runtime& runtime, const std::string& nameOrPath);

}  // namespace engine
