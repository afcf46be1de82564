// The benchmark runner: Google Benchmark's own, plus, on the console, each figure as a ratio to
// BM_MemsetFrame of the same run (the goals are ratios, since the machines are shared and noisy).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the median stands for the benchmark, else its one run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !FMedians.count(name))) {
                if (!FTimes.count(name)) FOrder.push_back(name);
                // In seconds: benchmarks report in units of their own (the start-up in milliseconds).
                FTimes[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                if (median) FMedians.insert(name);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto floor = FTimes.find("BM_MemsetFrame");
        if (floor == FTimes.end() || floor->second <= 0) return;
        std::printf("\nRatio to BM_MemsetFrame (real time%s):\n", FMedians.empty() ? "" : ", medians");
        for (const std::string& name : FOrder)
            std::printf("  %-28s %8.3f\n", name.c_str(), FTimes[name] / floor->second);
    }

private:
    std::vector<std::string> FOrder;
    std::map<std::string, double> FTimes;
    std::set<std::string> FMedians;
};

bool AsksForAnotherFormat(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0)
            return true;
    return false;
}

// `--peak-rss-of PROGRAM ARGS...`: runs the program and prints its peak resident memory in KB. The
// kernel keeps, across exec, the largest memory a process has had, so a child spawned straight from
// the benchmark would count the benchmark's own; this small, freshly started process forks it instead.
int PeakRssOf(char** argv) {
    pid_t pid = fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return 127;
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--peak-rss-of") == 0) return PeakRssOf(argv + 2);
    bool otherFormat = AsksForAnotherFormat(argc, argv);  // before Initialize takes the flags away
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (otherFormat) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}
