// Runs the benchmarks in a directory of their own below the current one, and ends with a table of
// ratios.
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "bench.h"

namespace helpcore::bench {
namespace {

namespace fs = std::filesystem;

// Google Benchmark works out a median only when a benchmark is repeated. With five repetitions it
// is the third fastest run, so that one disturbed run cannot shift it far.
constexpr int kRepetitions = 5;

// `target` is the highest ratio of `ours` to `against` that still passes: 0.5 asks for at most
// half the time.
struct Comparison {
  const char* ours;
  const char* against;
  double target;
};

// The names must equal those given to add(), since a pair with an unknown name is left out of the
// table. The last two pairs compare sizes 16 times apart, so a target of 24 allows half as much
// again as linear growth.
constexpr Comparison kComparisons[] = {{"store/helpcore", "store/sqlite", 0.5},
                                       {"read/helpcore", "read/sqlite", 0.7},
                                       {"replace/helpcore", "replace/sqlite", 1.0},
                                       {"commit/helpcore", "commit/sqlite", 1.0},
                                       {"search/helpcore", "search/sqlite", 0.25},
                                       {"keystroke/edit", "keystroke/rewrap", 0.1},
                                       {"array/4096", "array/256", 24},
                                       {"layout/64000", "layout/4000", 24}};

// Shows the median of each benchmark's repetitions, and keeps it for the table.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      // The function name is the name as registered. The full name also carries the iterations and
      // repetitions, and would not match the table.
      microseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
      ConsoleReporter::ReportRuns({run});
    }
  }

  void Finalize() override {
    std::printf("\n%-17s %11s  %-17s %11s %7s %7s\n", "benchmark", "us", "against", "us", "ratio",
                "target");
    for (const auto& [ours, against, target] : kComparisons) {
      // A filter on the command line can leave out either side. Without this test operator[] would
      // insert a zero time and give a ratio without meaning.
      if (!microseconds_.contains(ours) || !microseconds_.contains(against)) continue;
      const double ratio = microseconds_[ours] / microseconds_[against];
      std::printf("%-17s %11.2f  %-17s %11.2f %7.2f %7.2f%s\n", ours, microseconds_[ours], against,
                  microseconds_[against], ratio, target, ratio <= target ? "" : "  missed");
    }
  }

 private:
  std::map<std::string, double> microseconds_;
};

// Not the system's temporary directory: that may be in memory, where a commit costs nothing.
class WorkingDirectory {
 public:
  WorkingDirectory() {
    // When the directory exists already, this throws from the constructor. The destructor then
    // does not run, and what was in that directory stays.
    require(fs::create_directory(path_), "a directory bench-files is in the way");
    fs::current_path(path_);
  }
  ~WorkingDirectory() {
    // The program has to leave the directory first, as Windows does not remove a current
    // directory.
    fs::current_path(path_.parent_path());
    fs::remove_all(path_);
  }

 private:
  // Made absolute before the constructor changes the current directory, so that the destructor
  // still finds it.
  fs::path path_ = fs::absolute("bench-files");
};

}  // namespace

void add(const char* name, std::int64_t iterations, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Iterations(iterations)
      ->Repetitions(kRepetitions)
      ->Unit(benchmark::kMicrosecond);
}

void require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(what);
}

}  // namespace helpcore::bench

int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  helpcore::bench::add_storage_benchmarks();
  helpcore::bench::add_text_benchmarks();

  // Lives inside the try block of the function, so the directory is gone again before the handler
  // below prints its message.
  const helpcore::bench::WorkingDirectory directory;
  helpcore::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench: %s\n", error.what());
  return 1;
}
