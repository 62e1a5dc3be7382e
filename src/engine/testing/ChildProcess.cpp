/*
 * Forks a child whose standard output and error go to a file, then polls it until it ends or its
 * time limit passes. The parent reads the file back only after the child is reaped, so there is no
 * pipe that could fill up and stall the child. Exit code, signal and timeout end up in separate
 * fields.
 */
#include "engine/testing/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

namespace fs = std::filesystem;

fs::path GameExecutable() {
    if (const char* env = std::getenv("POSEFIGHT_GAME_EXE"); env && *env) return env;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Goes up from the program's own folder to its parent: /build/tests/run gives
    // /build/app/posefight.
    return self.parent_path().parent_path() / "app" / "posefight";
}

ChildResult RunChild(const fs::path& exe, const std::vector<std::string>& args, const fs::path& outputFile,
                     const ChildOptions& options) {
    ChildResult r;
    std::vector<std::string> argv{exe.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers lead into argv's strings, so argv must stay unchanged until execv.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        for (const EnvVar& v : options.env) {
            if (v.value.empty()) unsetenv(v.name.c_str());
            else setenv(v.name.c_str(), v.value.c_str(), 1);
        }
        // Read after the env edits, so a caller's value is kept: "verbosity=1" becomes
        // "verbosity=1:detect_leaks=0".
        std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan.empty() ? std::string("detect_leaks=0") : asan + ":detect_leaks=0").c_str(), 1);
        if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0) _exit(126);
        execv(cargv[0], cargv.data());
        // Reached only when execv fails; the parent then reports started with exit code 127.
        _exit(127);
    }
    r.started = true;
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    int status = 0;
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, so no zombie stays behind.
            waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.signalled = WIFSIGNALED(status) && !r.timedOut;
    std::ifstream in(outputFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

}  // namespace engine::testing
