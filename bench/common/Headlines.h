#pragma once
// The shared main of the benchmark programs: the Google Benchmark table, then the program's
// headline figures, one line each as `name: value unit` (bench/run collects those lines).
#include <functional>
#include <map>
#include <string>

namespace tumble::bench {

/// The fastest adjusted real time of each benchmark function, in the benchmark's own unit.
class Results {
 public:
  /// 0 when the function did not run (filtered out, or failed).
  double time(const std::string& function) const;
  void record(const std::string& function, double time);

 private:
  std::map<std::string, double> fastest_;
};

/// Runs the benchmarks registered in this program and then `printHeadlines`; returns main's code.
int runWithHeadlines(int argc, char** argv, const std::function<void(const Results&)>& printHeadlines);

}  // namespace tumble::bench
