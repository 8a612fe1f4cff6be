/*
 * Plays every combination of vehicle, launch power and seed, then reports the scores as a table, a
 * CSV file or a plot. The same command has two roles. The explorer checks its options, lists the
 * jobs and starts one thread per worker process; each thread sends a job as a line and stores the
 * total it gets back. A worker reads those lines and plays the runs. The totals sit in job order,
 * and the summary, CSV and plot all read them through `cell`, so the grid must be complete before
 * any of them runs.
 */
#include "app/ExploreCommand.h"

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CheckContentCommand.h"
#include "app/ChildProcess.h"
#include "app/OptionChecks.h"
#include "app/PlayCommand.h"
#include "app/ScorePlot.h"
#include "engine/core/KeptFiles.h"
#include "engine/core/OutputFile.h"
#include "engine/core/Random.h"
#include "game/data/CatalogueLoader.h"
#include "game/levels/LevelTemplates.h"

namespace {

// The defaults carry meaning: no vehicles stands for all of them and none, kit -1 for no kit, and
// jobs 0 for one per core.
struct ExploreOptions {
  bool worker = false;
  int level = 0;
  std::string levelFile;
  std::vector<int> vehicles;
  int doll = 0, kit = -1;
  std::string powers = "0:1:0.05";
  int seeds = 3;
  std::string plot, csv;
  int jobs = 0;
};

// Powers and seeds at their own limits would already give 1000 x 1000 runs for one vehicle, so the
// product has a limit of its own.
constexpr int kMaxPowers = 1000;
constexpr int kMaxSeeds = 1000;
constexpr long long kMaxGridRuns = 100000;
constexpr int kDefaultPlotWidth = 1280, kDefaultPlotHeight = 800;
constexpr int kMinPlotWidth = 640, kMinPlotHeight = 400;

/// One launch power of the grid, and the text the runs are given it as.
struct Power {
  double value;
  std::string text;
};

// "FROM:TO:STEP": FROM, FROM + STEP, ... up to TO (and TO itself when a step lands on it).
std::optional<std::vector<Power>> parsePowers(const std::string& spec, std::string& why) {
  // Set first, so that each early return below already has its message. After a success the text
  // means nothing.
  why = "--powers expects FROM:TO:STEP with 0 <= FROM <= TO <= 1 and STEP above 0, such as 0:1:0.05, not \"" +
        spec + "\"";
  // Exactly two colons make exactly three parts, which the loop below relies on.
  if (std::count(spec.begin(), spec.end(), ':') != 2) return std::nullopt;
  double v[3];
  size_t start = 0;
  for (double& value : v) {
    // The last part has no colon after it: find gives npos, and the minimum turns that into the
    // end of the text.
    size_t end = std::min(spec.find(':', start), spec.size());
    std::string part = spec.substr(start, end - start);
    char* stop = nullptr;
    value = std::strtod(part.c_str(), &stop);
    // Rejects an empty part, trailing text such as "0.5x", and the "inf" and "nan" that strtod
    // accepts.
    if (part.empty() || *stop != '\0' || !std::isfinite(value)) return std::nullopt;
    start = end + 1;
  }
  const double from = v[0], to = v[1], step = v[2];
  if (!(from >= 0 && from <= to && to <= 1 && step > 0)) return std::nullopt;
  // The small addition makes up for rounding in the division: 0.3 / 0.1 comes out just under 3,
  // and 0:0.3:0.1 must still give four powers. 0:1:0.3 gives 3 + 1 = 4, ending at 0.9.
  double count = std::floor((to - from) / step + 1e-9) + 1;
  if (count > kMaxPowers) {
    why = fmt::format("--powers {} gives {} powers; at most {}", spec, static_cast<long long>(count), kMaxPowers);
    return std::nullopt;
  }
  std::vector<Power> powers;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    // Rounded to a millionth, so 0.05 × 3 is run and shown as 0.15.
    double p = std::min(1.0, std::round((from + i * step) * 1e6) / 1e6);
    powers.push_back({p, fmt::format("{}", p)});
  }
  return powers;
}

// `power` is an index into the grid's powers, so a job can give both the number and its exact
// text.
struct Job {
  int vehicle;
  size_t power;
  uint64_t seed;
};

/// The total of a run's tally line, or none.
std::optional<int64_t> totalOf(const std::string& line) {
  // With exceptions off, text that isn't JSON gives a discarded value, which is no object and so
  // ends as no total.
  nlohmann::json tally = nlohmann::json::parse(line, nullptr, false);
  if (!tally.is_object() || !tally.contains("score") || !tally["score"].contains("total") ||
      !tally["score"]["total"].is_number_integer())
    return std::nullopt;
  return tally["score"]["total"].get<int64_t>();
}

/// The last lines a worker wrote to its standard error.
std::string errorsOf(const std::filesystem::path& file) {
  std::string errors;
  if (std::ifstream in(file); in) errors.assign(std::istreambuf_iterator<char>(in), {});
  while (!errors.empty() && errors.back() == '\n') errors.pop_back();
  // Long output is cut at the last line break that leaves at least 2000 characters, so the kept
  // text starts on a whole line. With no such break, rfind gives npos, npos + 1 is 0, and
  // everything is kept.
  if (size_t cut = errors.rfind('\n', errors.size() > 2000 ? errors.size() - 2000 : 0); errors.size() > 2000)
    errors = errors.substr(cut + 1);
  return errors;
}

// Takes a copy to sort. An even count averages the middle two: 10, 20, 30, 40 gives 25. The list
// must not be empty, which the lower limit of one seed ensures.
double median(std::vector<int64_t> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? static_cast<double>(v[n / 2]) : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

// Always quoted, with inner quotes doubled, so a name holding a comma stays one field: a"b becomes
// "a""b".
std::string csvText(const std::string& s) {
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

class Explorer {
 public:
  // Both arguments are kept by reference and must outlive the explorer.
  Explorer(const AppOptions& app, const ExploreOptions& o) : app_(app), o_(o) {}

  int run() {
    // A worker skips the checks below; its explorer made them before starting it.
    if (o_.worker) return work();
    if (o_.plot.empty() && o_.csv.empty()) return fail("give --plot FILE.png, --csv FILE or both");
    std::string why;
    auto powers = parsePowers(o_.powers, why);
    if (!powers) return fail(why);
    powers_ = *powers;
    if (o_.seeds < 1 || o_.seeds > kMaxSeeds) return fail(fmt::format("--seeds must be from 1 to {}", kMaxSeeds));
    if (app_.sizeSet && (app_.width < kMinPlotWidth || app_.height < kMinPlotHeight))
      return fail(fmt::format("the plot needs at least {}x{} pixels (--size)", kMinPlotWidth, kMinPlotHeight));
    // Fills the vehicle list, so it has to come before the runs are counted. It has printed its
    // own message when it fails.
    if (!checkContent()) return 1;
    long long runs = static_cast<long long>(vehicles_.size()) * static_cast<long long>(powers_.size()) * o_.seeds;
    if (runs > kMaxGridRuns)
      return fail(fmt::format("the grid holds {} runs; at most {} (fewer powers, seeds or vehicles)", runs, kMaxGridRuns));
    // Looked at before the grid is played, so a mistyped folder does not cost a long run.
    for (const std::string& out : {o_.plot, o_.csv})
      if (!out.empty() && !folderExists(out)) return fail("cannot write " + out + ": its folder does not exist");

    // hardware_concurrency may return 0 when the number is unknown; at least one worker is used
    // then.
    unsigned cores = o_.jobs > 0 ? static_cast<unsigned>(o_.jobs) : std::max(1u, std::thread::hardware_concurrency());
    // No more workers than runs: 16 cores and 3 runs start 3.
    unsigned workers = static_cast<unsigned>(std::min<long long>(cores, runs));
    std::cout << fmt::format("Exploring {}: {} runs ({} vehicles x {} powers x {} seeds) on {} cores.\n", levelName(),
                             runs, vehicles_.size(), powers_.size(), o_.seeds, workers);
    // Shows the line before the long wait, even when standard output is not a terminal.
    std::cout.flush();
    if (!playGrid(workers)) return 1;
    summarise();
    if (!o_.csv.empty() && !writeCsv()) return 1;
    if (!o_.plot.empty() && !writePlot()) return 1;
    return 0;
  }

 private:
  // Returns 1 to serve as an exit code. Functions that return bool write `fail(...) == 0`, which
  // is false.
  int fail(const std::string& message) {
    std::cerr << "tumble explore: " << message << "\n";
    return 1;
  }

  // A worker plays the runs its explorer sends, one a line ("VEHICLE POWER SEED FOLDER"), each in
  // an engine of its own on fresh saved progress in FOLDER (made and removed here), as a process
  // of its own would: the tally's line answers it, or "failed CODE".
  int work() {
    // Every run reads the same content, which nothing writes while the worker lives: read once.
    tumble::keepFilesUnder(resolveContentDir(app_));
    std::string line;
    // Ends when the explorer closes the pipe, which is how a worker is told to stop.
    while (std::getline(std::cin, line)) {
      std::istringstream in(line);
      int vehicle = -1;
      std::string power, folder;
      uint64_t seed = 0;
      // The folder comes last and takes the rest of the line, so its path may contain spaces.
      if (!(in >> vehicle >> power >> seed) || !std::getline(in >> std::ws, folder)) return fail("a worker's job is \"" + line + "\"");
      // A fresh copy for each job, so one run's seed and folder do not reach the next.
      AppOptions run = app_;
      run.seed = seed;
      run.dataDir = folder;
      RunChoice choice{o_.doll, vehicle, o_.kit, 1.0f};
      // The text read as `play --power` reads it.
      if (!CLI::detail::lexical_cast(power, choice.power)) return fail("a worker's power is \"" + power + "\"");
      // As a process of its own starts: the random numbers from the seed.
      tumble::Random::seedAll(seed);
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      int code = playHeadlessRuns(run, LevelChoice{o_.level, o_.levelFile}, choice, 1);
      std::filesystem::remove_all(folder, ec);
      // A failed run does not end the worker: it answers with the code and waits for the next
      // line.
      if (code != 0) std::cout << "failed " << code << "\n";
      // Standard output is a pipe here and so is buffered. Without the flush the answer could stay
      // in this process while the explorer waits for it.
      std::cout.flush();
    }
    return 0;
  }

  static bool folderExists(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ec;
    // A bare file name has no parent path and means the working directory.
    return folder.empty() || std::filesystem::is_directory(folder, ec);
  }

  std::string levelName() const {
    return o_.levelFile.empty() ? "level " + std::to_string(o_.level) : std::filesystem::path(o_.levelFile).filename().string();
  }

  // The level, the doll, the vehicles and the kit must be in the content before a run is started.
  bool checkContent() {
    contentDir_ = resolveContentDir(app_);
    tumble::ContentProblems problems;
    // Kept after the check, because the vehicle names in the reports come from it.
    catalogue_ = tumble::loadCatalogue(contentDir_ / tumble::kCatalogueFile, problems);
    if (!catalogue_) {
      for (const auto& p : problems) std::cerr << p.text() << "\n";
      return fail("the content's catalogue cannot be read") == 0;
    }
    if (!o_.levelFile.empty()) {
      // Read only to see that it is playable; the workers read it again for themselves.
      if (!tumble::readLevelFileAt(o_.levelFile, o_.levelFile, problems)) {
        for (const auto& p : problems) std::cerr << p.text() << "\n";
        return false;
      }
    } else if (!catalogue_->findLevel(o_.level)) {
      std::string ids;
      for (const auto& l : catalogue_->levels) ids += (ids.empty() ? "" : ", ") + std::to_string(l.levelID);
      return fail(fmt::format("no level of id {} (the content's levels: {}; --level-file for one of your own)",
                              o_.level, ids)) == 0;
    }
    if (!inPool(catalogue_->dolls, o_.doll, false, "doll") || !inPool(catalogue_->kits, o_.kit, true, "kit"))
      return false;
    // The default list begins with -1, no vehicle, followed by every vehicle of the catalogue.
    if (o_.vehicles.empty()) {
      vehicles_.push_back(-1);
      for (const auto& v : catalogue_->vehicles) vehicles_.push_back(v->id);
    } else {
      for (int v : o_.vehicles) {
        if (!inPool(catalogue_->vehicles, v, true, "vehicle")) return false;
        // An id given twice is played once: 2,2,5 becomes 2,5. The first mention sets the order of
        // rows and series.
        if (std::find(vehicles_.begin(), vehicles_.end(), v) == vehicles_.end()) vehicles_.push_back(v);
      }
    }
    return true;
  }

  // The ids are gathered while searching, so the message for an unknown one can list what there
  // is.
  bool inPool(const tumble::Catalogue::Pool& pool, int id, bool noneAllowed, const char* what) {
    if (noneAllowed && id == -1) return true;
    std::string ids;
    for (const auto& e : pool) {
      if (e->id == id) return true;
      ids += (ids.empty() ? "" : ", ") + std::to_string(e->id);
    }
    fail(fmt::format("no {} of id {} (the content's {}s: {}{})", what, id, what, ids, noneAllowed ? "; -1 for none" : ""));
    return false;
  }

  std::string vehicleName(int id) const {
    if (id == -1) return "no vehicle";
    for (const auto& v : catalogue_->vehicles)
      if (v->id == id) return v->itemName;
    return "vehicle " + std::to_string(id);
  }

  bool playGrid(unsigned workers) {
    // The order is part of the contract with `cell`: vehicles outermost, then powers, with seeds
    // innermost. --seed 7 with three seeds gives 7, 8 and 9 at each power.
    std::vector<Job> jobs;
    for (int v : vehicles_)
      for (size_t p = 0; p < powers_.size(); ++p)
        for (int s = 0; s < o_.seeds; ++s) jobs.push_back({v, p, app_.seed + static_cast<uint64_t>(s)});
    // args[0] is only a name; the program started is /proc/self/exe. The content folder is passed
    // already resolved, so the workers read the one checked here.
    std::vector<std::string> base = {"tumble", "explore", "--worker", "--doll", std::to_string(o_.doll), "--kit",
                                     std::to_string(o_.kit), "--content", contentDir_.string()};
    if (o_.levelFile.empty()) {
      base.insert(base.end(), {"--level", std::to_string(o_.level)});
    } else {
      base.insert(base.end(), {"--level-file", o_.levelFile});
    }
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    std::string folder = (tmp / "tumble-explore-XXXXXX").string();
    // mkdtemp writes the final name into the string itself, so the path is made from it only
    // afterwards.
    if (ec || !mkdtemp(folder.data())) return fail("cannot make a scratch folder in " + tmp.string()) == 0;
    const std::filesystem::path scratch = folder;
    // A worker that is gone must fail its job, not end this process as it is written to.
    signal(SIGPIPE, SIG_IGN);

    // Sized before the threads start: they write to separate elements, and the vector must not
    // grow meanwhile.
    totals_.assign(jobs.size(), 0);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::string firstError;
    auto failWith = [&](const std::string& why) {
      std::lock_guard<std::mutex> hold(errorLock);
      // Only the first failure is kept as the message. The flag also tells the other threads to
      // take no more jobs.
      if (!failed.exchange(true)) firstError = why;
    };
    // Each thread keeps one worker busy: many runs to a process, each on its own fresh progress.
    auto work = [&](unsigned index) {
      // Each worker has its own error and log files, so a message can be tied to the run that
      // caused it.
      std::vector<std::string> args = base;
      std::filesystem::path errors = scratch / ("worker" + std::to_string(index) + ".errors");
      args.insert(args.end(), {"--log", (scratch / ("worker" + std::to_string(index) + ".log")).string()});
      ChildWorker worker;
      std::string why;
      if (!worker.start("/proc/self/exe", args, errors, why)) return failWith(why);
      // The atomic counter hands each index to one thread, so fast workers take more jobs than
      // slow ones. After a failure elsewhere, a thread finishes the run it is on and then stops.
      for (size_t i; !failed && (i = next++) < jobs.size();) {
        const Job& job = jobs[i];
        const Power& power = powers_[job.power];
        std::string what =
            fmt::format("the run of vehicle {} at power {} with seed {}", job.vehicle, power.text, job.seed);
        std::string answer;
        std::string request = fmt::format("{} {} {} {}", job.vehicle, power.text, job.seed,
                                          (scratch / ("run" + std::to_string(i))).string());
        // No answer means the process has ended or is ending. It is waited for first, so its exit
        // code is known and its error file complete.
        if (!worker.ask(request, answer)) {
          int code = worker.finish();
          std::string said = errorsOf(errors);
          return failWith(what + " failed (exit " + std::to_string(code) + ")" + (said.empty() ? "" : ": " + said));
        }
        // The worker is still alive here, so the error file is read as it stands. "failed 2" puts
        // "exit 2" in the message.
        if (answer.starts_with("failed ")) {
          std::string said = errorsOf(errors);
          return failWith(what + " failed (exit " + answer.substr(7) + ")" + (said.empty() ? "" : ": " + said));
        }
        std::optional<int64_t> total = totalOf(answer);
        if (!total) return failWith(what + " printed no tally");
        totals_[i] = *total;  // each index is written by one thread and read after the join
      }
      // Closing the input ends the worker's loop. A bad exit code at this point fails the grid
      // even though its answers arrived, unless an earlier failure is already recorded.
      if (int code = worker.finish(); code != 0 && !failed) failWith(fmt::format("a worker ended with exit {}", code));
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t) threads.emplace_back(work, t);
    // The totals and the first error are read without a lock after this, so every thread must be
    // done.
    for (std::thread& t : threads) t.join();
    // Removed after a failure too; what the error files said is already in the message by now.
    std::filesystem::remove_all(scratch, ec);
    if (failed) return fail(firstError) == 0;
    return true;
  }

  struct Cell {
    double median;
    int64_t min, max;
  };
  // Works back from job order. With 21 powers and 3 seeds, vehicle 1 at power 2 starts at (1 * 21
  // + 2) * 3 = 69 and covers totals 69 to 71.
  Cell cell(size_t vehicle, size_t power) const {
    std::vector<int64_t> v;
    size_t first = (vehicle * powers_.size() + power) * static_cast<size_t>(o_.seeds);
    for (int s = 0; s < o_.seeds; ++s) v.push_back(totals_[first + static_cast<size_t>(s)]);
    return {median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
  }

  // Per vehicle: the median at the highest power against the one at the power nearest the middle
  // of the grid, and the power that scored best.
  void summarise() {
    // Powers are built in rising order, so the last is the highest.
    size_t top = powers_.size() - 1;
    // Distance is measured from 0.5 itself, and a tie keeps the lower power: with only 0 and 1 in
    // the grid, 0 is chosen.
    size_t half = 0;
    for (size_t p = 0; p < powers_.size(); ++p)
      if (std::abs(powers_[p].value - 0.5) < std::abs(powers_[half].value - 0.5)) half = p;
    std::cout << fmt::format("{:<20} {:>12} {:>12} {:>12}\n", "vehicle", "at " + powers_[top].text,
                             "at " + powers_[half].text, "best power");
    std::vector<std::string> notMore;
    for (size_t v = 0; v < vehicles_.size(); ++v) {
      // Only a strictly higher median replaces the best, so of equal powers the lowest is shown.
      size_t best = 0;
      for (size_t p = 0; p < powers_.size(); ++p)
        if (cell(v, p).median > cell(v, best).median) best = p;
      Cell full = cell(v, top), mid = cell(v, half);
      std::cout << fmt::format("{:<20} {:>12} {:>12} {:>12}\n", vehicleName(vehicles_[v]), fmt::format("{}", full.median),
                               fmt::format("{}", mid.median), powers_[best].text);
      // Equal medians count as not more, such as a vehicle that scores 0 at both powers.
      if (!(full.median > mid.median)) notMore.push_back(vehicleName(vehicles_[v]));
    }
    // The same power in both roles leaves nothing to compare: a grid of one power, or 0:0.4:0.1,
    // where the highest is also the nearest to 0.5.
    if (top == half) return;
    if (notMore.empty()) {
      std::cout << fmt::format("Power {} scores more than power {} for every vehicle (medians).\n", powers_[top].text,
                               powers_[half].text);
    } else {
      std::string names;
      for (const auto& n : notMore) names += (names.empty() ? "" : ", ") + n;
      std::cout << fmt::format("Power {} scores no more than power {} for {} of {} vehicles: {}.\n", powers_[top].text,
                               powers_[half].text, notMore.size(), vehicles_.size(), names);
    }
  }

  bool writeCsv() {
    // One row per vehicle and power, not per run; the scores of single seeds appear only through
    // the median, lowest and highest.
    std::string out = "vehicle,name,power,seeds,median,min,max\n";
    for (size_t v = 0; v < vehicles_.size(); ++v)
      for (size_t p = 0; p < powers_.size(); ++p) {
        Cell c = cell(v, p);
        // The power is written as the text the runs were given, so rows match what was played.
        out += fmt::format("{},{},{},{},{},{},{}\n", vehicles_[v], csvText(vehicleName(vehicles_[v])), powers_[p].text,
                           o_.seeds, c.median, c.min, c.max);
      }
    if (std::string why; !tumble::writeOutputFile(o_.csv, out, why)) return fail("cannot write " + o_.csv + ": " + why) == 0;
    std::cout << "Saved " << o_.csv << ".\n";
    return true;
  }

  bool writePlot() {
    ScorePlot plot;
    plot.title = fmt::format("{}: score against launch power, {} over {} {}", levelName(),
                             o_.seeds > 1 ? "median and range" : "one run each", o_.seeds,
                             o_.seeds > 1 ? "seeds" : "seed");
    for (size_t v = 0; v < vehicles_.size(); ++v) {
      ScoreSeries s{vehicleName(vehicles_[v]), {}};
      for (size_t p = 0; p < powers_.size(); ++p) {
        Cell c = cell(v, p);
        // Each point carries the median with the lowest and highest total around it. With one seed
        // the three are equal.
        s.points.push_back({powers_[p].value, c.median, static_cast<double>(c.min), static_cast<double>(c.max)});
      }
      plot.series.push_back(std::move(s));
    }
    // The shared options hold a window size even when none was given, so `sizeSet` decides between
    // that and the plot's own default.
    int width = app_.sizeSet ? app_.width : kDefaultPlotWidth, height = app_.sizeSet ? app_.height : kDefaultPlotHeight;
    std::string why;
    if (!writeScorePlot(plot, o_.plot, width, height, why)) return fail("cannot write " + o_.plot + ": " + why) == 0;
    std::cout << "Saved " << o_.plot << " (" << width << "x" << height << ").\n";
    return true;
  }

  const AppOptions& app_;
  const ExploreOptions& o_;
  std::filesystem::path contentDir_;
  std::shared_ptr<tumble::Catalogue> catalogue_;
  std::vector<Power> powers_;
  std::vector<int> vehicles_;
  // One total per job, in the order playGrid lists them.
  std::vector<int64_t> totals_;
};

}  // namespace

void addExploreCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  // The options are bound to these fields and filled during parsing, after this function has
  // returned; the callback's copy of the pointer keeps them alive.
  auto o = std::make_shared<ExploreOptions>();
  CLI::App* cmd = app.add_subcommand(
      "explore", "Play a grid of headless runs on every core and plot the score against the launch power");
  // Kept in a variable so that --level-file can exclude it: a run has one level, from the content
  // or from a file.
  CLI::Option* level = cmd->add_option("--level", o->level, "Level id (default 0)")->check(wholeNumber(0, INT32_MAX));
  cmd->add_option("--level-file", o->levelFile, "A level file of your own (only read)")->excludes(level);
  // Takes a list such as 1,4,-1. The ids are checked later, against the catalogue.
  cmd->add_option("--vehicle", o->vehicles, "Vehicle ids, -1 for none (default: every vehicle and none)")
      ->delimiter(',');
  cmd->add_option("--doll", o->doll, "Doll id (default 0)")->check(wholeNumber(INT32_MIN, INT32_MAX));
  cmd->add_option("--kit", o->kit, "Kit id, -1 for none (default)")->check(wholeNumber(INT32_MIN, INT32_MAX));
  cmd->add_option("--powers", o->powers, "Launch powers FROM:TO:STEP (default 0:1:0.05)");
  cmd->add_option("--seeds", o->seeds, "Runs per power and vehicle, with seeds from --seed up (default 3)");
  cmd->add_option("--plot", o->plot, "Write the plot here (PNG)");
  cmd->add_option("--csv", o->csv, "Write vehicle, power, median, lowest and highest score here");
  cmd->add_option("--jobs", o->jobs, "Runs at once (default: one per core)")->check(CLI::Range(1, 1024));
  // The explorer's own workers: runs sent on standard input, tallies answered on standard output.
  cmd->add_flag("--worker", o->worker)->group("");
  // The temporary explorer lives until `run` returns, and so do the options it refers to.
  cmd->callback([&options, &exitCode, o] { exitCode = Explorer(options, *o).run(); });
}
