/*
 * Runs the registered benchmarks through a reporter that forwards to the console table and records
 * times on the way, then passes the fastest ones to the program's headline printer.
 */
#include "common/Headlines.h"

#include <algorithm>

#include <benchmark/benchmark.h>

namespace tumble::bench {

double Results::time(const std::string& function) const {
  auto it = fastest_.find(function);
  return it == fastest_.end() ? 0.0 : it->second;
}

void Results::record(const std::string& function, double time) {
  // emplace leaves an existing entry alone, so repetitions of 5, 3 and 4 end as 3.
  auto [it, fresh] = fastest_.emplace(function, time);
  if (!fresh) it->second = std::min(it->second, time);
}

namespace {

// Passes everything to the console table and keeps each function's fastest time.
class Collector : public benchmark::BenchmarkReporter {
 public:
  Collector(benchmark::BenchmarkReporter& inner, Results& results) : inner_(inner), results_(results) {}
  bool ReportContext(const Context& c) override { return inner_.ReportContext(c); }
  void ReportRuns(const std::vector<Run>& runs) override {
    inner_.ReportRuns(runs);
    // Repeated benchmarks also report aggregates such as the standard deviation, which could pass
    // for a very fast time; only real iteration runs count.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        results_.record(r.run_name.function_name, r.GetAdjustedRealTime());
  }
  void Finalize() override { inner_.Finalize(); }

 private:
  benchmark::BenchmarkReporter& inner_;
  Results& results_;
};

}  // namespace

int runWithHeadlines(int argc, char** argv, const std::function<void(const Results&)>& printHeadlines) {
  // Removes the flags it knows from argv, so what is left counts as unrecognised.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::ConsoleReporter console(benchmark::ConsoleReporter::OO_Tabular);
  Results results;
  Collector collector(console, results);
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  printHeadlines(results);
  return 0;
}

}  // namespace tumble::bench
