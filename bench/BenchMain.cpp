// The benchmark runner: Google Benchmark's own, plus, on the console, each figure as a ratio to
// BM_MemsetFrame of the same run (the goals are ratios, since the machines are shared and noisy).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                FTimes.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        double floor = 0;
        for (const auto& [name, time] : FTimes)
            if (name == "BM_MemsetFrame") floor = time;
        if (floor <= 0) return;
        std::printf("\nRatio to BM_MemsetFrame (real time):\n");
        for (const auto& [name, time] : FTimes) std::printf("  %-28s %8.3f\n", name.c_str(), time / floor);
    }

private:
    std::vector<std::pair<std::string, double>> FTimes;
};

bool AsksForAnotherFormat(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (AsksForAnotherFormat(argc, argv)) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return 0;
}
