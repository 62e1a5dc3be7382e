#pragma once
// Runs the game executable (or any program) as a child process for end-to-end tests: output to a file, an
// environment edited for the child, a working folder, and a time limit after which the child is killed.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

struct ChildResult {
    bool started = false;
    bool timedOut = false;
    bool signalled = false;
    int exitCode = -1;
    std::string output;  ///< standard output and error together
};

struct EnvVar {
    std::string name;
    std::string value;  ///< empty unsets it
};

struct ChildOptions {
    std::vector<EnvVar> env;
    std::filesystem::path workingDir;  ///< empty: the test's own
    std::chrono::seconds timeout{60};
};

/// POSEFIGHT_GAME_EXE when set, else app/posefight beside the test program's folder in the build tree.
std::filesystem::path GameExecutable();

/// Runs `exe args...`; the output goes to `outputFile` and is read back into the result. Under the sanitizers
/// the child's leak check is off: the window's system libraries keep allocations for the life of the process.
ChildResult RunChild(const std::filesystem::path& exe, const std::vector<std::string>& args,
                     const std::filesystem::path& outputFile, const ChildOptions& options = {});

}  // namespace engine::testing
