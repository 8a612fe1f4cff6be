/*
 * Saves each run as a numbered replay file, has this same executable play it in a child process
 * and compares the total that prints with the run's own. Whichever step fails first returns its
 * reason, so an empty optional means the totals agree. Record, log and error output share the
 * run's stem, while the replay-data folder serves every run.
 */
#include "app/MonkeyReplays.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"

namespace {

// Skips empty lines, so a trailing blank one does not hide the message; a file that cannot be
// opened gives "".
std::string lastLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

}  // namespace

ReplayCommandReproduction::ReplayCommandReproduction(std::filesystem::path folder, const AppOptions& options)
    : folder_(std::move(folder)), contentDir_(options.contentDir) {
  // Passing an error code keeps a failure here from throwing out of the constructor.
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
}

std::optional<std::string> ReplayCommandReproduction::problem(const tumble::ReplayRecord& run) {
  std::string stem = "run-" + std::to_string(++runs_);
  std::filesystem::path file = folder_ / (stem + ".replay");
  std::string error;
  if (!tumble::saveReplayFile(run, file.string(), error)) return "not kept: " + error;
  // Its own log and an empty data folder: a replay changes no progress, and the player's folder
  // stays out of it.
  std::vector<std::string> args = {"tumble", "replay", file.string(), "--headless", "--json",
                                   "--log", (folder_ / (stem + ".log")).string(),
                                   "--data-dir", (folder_ / "replay-data").string()};
  if (!contentDir_.empty()) {
    args.push_back("--content");
    args.push_back(contentDir_);
  }
  std::filesystem::path errors = folder_ / (stem + ".errors");
  ChildResult child = runChild("/proc/self/exe", args, errors);
  if (!child.started) return "not played: " + child.why;
  if (child.exitCode != 0)
    return "refused: tumble replay " + file.string() + " --headless exits " + std::to_string(child.exitCode) + " (" +
           lastLineOf(errors) + ")";
  try {
    // Text that is not JSON, a missing key and a total of the wrong type all throw, and end in the
    // catch below.
    auto j = nlohmann::json::parse(child.output);
    int64_t total = j.at("score").at("total").get<int64_t>();
    if (total != run.tally.total)
      return "another tally: its replay totals " + std::to_string(total) + ", the run " + std::to_string(run.tally.total);
  } catch (const std::exception& e) {
    return std::string("unreadable: tumble replay printed no tally (") + e.what() + ")";
  }
  return std::nullopt;
}
