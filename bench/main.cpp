// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark program: Google Benchmark's runner with our defaults (medians of five
// repetitions) and, after the table, each whole chart set against the least work a chart needs
// (projecting every catalogue star), both medians from this same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Nanoseconds of a run's real time per iteration.
double RealNanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

// Passes everything to the reporter the user chose and keeps the median (or, without
// repetitions, the single) real time of every benchmark.
class MedianKeeper : public benchmark::BenchmarkReporter {
 public:
  explicit MedianKeeper(std::unique_ptr<benchmark::BenchmarkReporter> inner)
      : inner_(std::move(inner)) {}

  bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    inner_->ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = RealNanoseconds(run);
      } else if (!medians_.count(name)) {
        singles_[name] = RealNanoseconds(run);
      }
    }
  }

  void Finalize() override { inner_->Finalize(); }

  // Median when repetitions were run, else the single figure; negative when not run.
  double Nanoseconds(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return it->second;
    if (auto it = singles_.find(name); it != singles_.end()) return it->second;
    return -1;
  }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> inner_;
  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

void PrintRatios(const MedianKeeper& keeper, std::FILE* out) {
  const double least = keeper.Nanoseconds("BM_ProjectAllStars");
  if (least <= 0) return;
  std::fprintf(out,
               "\nWhole chart against the least work (ProjectObject for every catalogue star, "
               "%.1f us), medians of this run:\n",
               least / 1e3);
  std::fprintf(out, "  %-18s  %10s %8s  %10s %8s\n", "", "classic", "", "precise", "");
  for (int screen : {4, 6, 14, 15, 16}) {
    for (int scales : {0, 1}) {
      const std::string name = "BM_WholeChart/screen:" + std::to_string(screen) +
                               "/scales:" + std::to_string(scales) + "/sky:";
      const double classic = keeper.Nanoseconds(name + "0");
      const double precise = keeper.Nanoseconds(name + "1");
      if (classic <= 0 && precise <= 0) continue;
      std::fprintf(out, "  screen %2d, %-7s ", screen, scales ? "scales" : "horizon");
      for (double chart : {classic, precise}) {
        if (chart > 0)
          std::fprintf(out, "  %7.1f us %6.2f x", chart / 1e3, chart / least);
        else
          std::fprintf(out, "  %10s %8s", "-", "");
      }
      std::fprintf(out, "\n");
    }
  }
}

bool HasOption(const std::vector<char*>& args, std::string_view option) {
  for (const char* arg : args)
    if (std::string_view(arg).substr(0, option.size()) == option) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregates[] = "--benchmark_report_aggregates_only=true";
  static char min_time[] = "--benchmark_min_time=0.2";
  if (!HasOption(args, "--benchmark_repetitions")) {
    args.push_back(repetitions);
    if (!HasOption(args, "--benchmark_report_aggregates_only") &&
        !HasOption(args, "--benchmark_display_aggregates_only"))
      args.push_back(aggregates);
  }
  if (!HasOption(args, "--benchmark_min_time")) args.push_back(min_time);

  const bool json = HasOption(args, "--benchmark_format=json");
  const bool csv = HasOption(args, "--benchmark_format=csv");
  const bool console = !json && !csv;

  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  std::unique_ptr<benchmark::BenchmarkReporter> inner;
  if (console) {
    auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                         : benchmark::ConsoleReporter::OO_Tabular;
    inner = std::make_unique<benchmark::ConsoleReporter>(options);
  } else if (json) {
    inner = std::make_unique<benchmark::JSONReporter>();
  } else {
    // Other formats: the library's own reporter, without the ratios.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  MedianKeeper keeper(std::move(inner));
  benchmark::RunSpecifiedBenchmarks(&keeper);
  PrintRatios(keeper, console ? stdout : stderr);
  benchmark::Shutdown();
  return 0;
}
