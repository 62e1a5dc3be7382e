// The game executable's own runs. Start-up: from process start until the game scene is loaded and the loading
// screen hidden, headless, on the shipped content (which has no splash), on a fresh data folder each time;
// target: at most 60 ms of wall time in Release on a calm machine. The menu in the window: launch to an
// interactive main menu; target: within 1 s. The arena test scene in its window at
// 1280x960 with its script (README, "The arena test scene"; needs a display), its frame statistics (--stats)
// as counters; targets: at least 30 frames a second on the software renderer, at most 100 draw calls a frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs the game with `args`, in the folder `dir` when one is given; its output goes to `output` (nowhere
/// when empty). The exit code, or -1.
int RunGame(const std::vector<std::string>& args, const fs::path& output = {}, const fs::path& dir = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string out = output.empty() ? std::string("/dev/null") : output.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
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
        state.PauseTiming();
        fs::remove_all(dir / "data");
        state.ResumeTiming();
        if (RunGame(args) != 0) {
            state.SkipWithError("the game did not reach the game scene and exit cleanly");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToGameScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The interactive menu in the window (on this machine Mesa's software renderer under Xvfb), the whole process:
// from launch until the main menu is shown and a click on its settings button has opened the settings, then
// quit and exit (the window's teardown counted too). The profile stands at the second level (a new profile
// starts the first level at once; the menu comes from the second on), made afresh before each run by
// tests/data/screens/second_level.py. Target: within 1 s.
void BM_StartUpToMenuWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: DISPLAY is not set");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / "posefight-menu-bench";
    fs::create_directories(dir);
    const fs::path script = dir / "menu.script";
    {
        std::ofstream out(script);
        out << "wait-panel CustomMenuPanel\nclick SettingsButton\n"
               "wait-panel Korvo.Modules.SettingsPanel.UI.Panels.SettingsPanel\nquit\n";
    }
    const std::string data = (dir / "data").string();
    const std::vector<std::string> profile = {"/usr/bin/python3", POSEFIGHT_TEST_DATA "/screens/second_level.py", data};
    const std::vector<std::string> args = {POSEFIGHT_GAME_EXE, "--content", POSEFIGHT_CONTENT_DIR, "--data-dir", data,
                                           "--script", script.string(), "--log-level", "warning"};
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir / "data");
        const int made = RunGame(profile);
        state.ResumeTiming();
        if (made != 0) {
            state.SkipWithError("the second-level profile could not be made");
            break;
        }
        if (RunGame(args) != 0) {
            state.SkipWithError("the game did not reach an interactive menu and exit cleanly");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToMenuWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void BM_ArenaSceneWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: DISPLAY is not set");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / "posefight-arena-bench";
    fs::create_directories(dir);
    const std::string data = POSEFIGHT_TEST_DATA;
    const std::vector<std::string> args = {
        POSEFIGHT_GAME_EXE, "--window-size", "1280x960",  "--content",  data + "/arena", "--script",
        data + "/arena/arena.script", "--data-dir", (dir / "data").string(), "--stats"};
    static const std::regex line(R"(stats: frames=(\d+) frame_ms_mean=([0-9.]+) frame_ms_p95=([0-9.]+) )"
                                 R"(frame_ms_max=[0-9.]+ cpu_ms_mean=([0-9.]+) all_cpu_ms_mean=([0-9.]+) )"
                                 R"(draw_calls_mean=[0-9.]+ draw_calls_max=(\d+) triangles_mean=[0-9]+ triangles_max=[0-9]+ )"
                                 R"(physics_ms_mean=([0-9.]+))");
    std::vector<double> stats;  // frames, mean, p95, cpu, all cpu, draw calls, physics of the last run
    for (auto _ : state) {
        const int code = RunGame(args, dir / "out.txt", dir);
        std::ifstream in(dir / "out.txt");
        const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch m;
        if (code != 0 || !std::regex_search(output, m, line)) {
            state.SkipWithError("the arena did not run to its end with its statistics");
            break;
        }
        stats.clear();
        for (std::size_t i = 1; i < m.size(); ++i) stats.push_back(std::stod(m[i].str()));
    }
    fs::remove_all(dir);
    if (stats.size() != 7) return;
    state.counters["fps"] = stats[1] > 0.0 ? 1000.0 / stats[1] : 0.0;
    state.counters["frame_ms"] = stats[1];
    state.counters["frame_ms_p95"] = stats[2];
    state.counters["cpu_ms"] = stats[3];
    state.counters["all_cpu_ms"] = stats[4];
    state.counters["draw_calls_max"] = stats[5];
    state.counters["physics_ms"] = stats[6];
}
BENCHMARK(BM_ArenaSceneWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
