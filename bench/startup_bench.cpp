// The game's program started headless until the home scene is open: CPU time
// (user + system) and peak resident memory of the whole process, from the
// kernel's accounting of the finished child. Each iteration is one run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunCost {
  double cpuSeconds = 0;
  double peakMB = 0;
  bool ok = false;
};

// The program built with this benchmark, or another one named by
// STARTUP_BENCH_EXECUTABLE (to compare builds).
const char* Executable() {
  const char* other = std::getenv("STARTUP_BENCH_EXECUTABLE");
  return other && *other ? other : TILETOWN_EXECUTABLE;
}

RunCost RunGame(const fs::path& script, const fs::path& data) {
  fs::remove_all(data);
  const char* exe = Executable();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(exe, exe, "--headless", "--data-dir", data.c_str(), "--script", script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  RunCost cost;
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return cost;
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  cost.peakMB = static_cast<double>(usage.ru_maxrss) / 1000.0;  // ru_maxrss is in KiB
  cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return cost;
}

void BM_HeadlessStartUpToStoreScene(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "start.script";
  // The logos take their time; the home scene is open after about five seconds.
  std::ofstream(script) << "wait 5.1\nexpect-scene StoreScene\nquit\n";
  double peak = 0;
  for (auto _ : state) {
    auto cost = RunGame(script, dir / "data");
    if (!cost.ok) {
      state.SkipWithError("the game did not reach StoreScene");
      break;
    }
    state.SetIterationTime(cost.cpuSeconds);
    peak = std::max(peak, cost.peakMB);
  }
  // The highest of the repetition's runs; the median across repetitions is reported.
  state.counters["peak_MB"] = peak;
  fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartUpToStoreScene)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
