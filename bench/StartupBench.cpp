// Start-up of the game: from process start until the game scene is loaded and the loading screen hidden,
// headless, on the shipped content (which has no splash). Target: at most 300 ms of wall time in Release.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartUpToGameScene(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "posefight-startup-bench";
    fs::create_directories(dir);
    const fs::path script = dir / "startup.script";
    {
        std::ofstream out(script);
        out << "wait-loaded\nquit\n";
    }
    const std::vector<std::string> args = {POSEFIGHT_GAME_EXE,  "--headless", "--content", POSEFIGHT_CONTENT_DIR,
                                           "--data-dir",        (dir / "data").string(),  "--script",
                                           script.string(),     "--log-level", "warning"};
    for (auto _ : state) {
        if (RunGame(args) != 0) {
            state.SkipWithError("the game did not reach the game scene and exit cleanly");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToGameScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
