#pragma once
// Runs the real executable and collects what it prints, for end-to-end tests.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace tumble::test {

struct Result {
  int exitCode = -1;
  std::string out;
};

inline std::filesystem::path tumbleExecutable() { return std::filesystem::path(TUMBLE_BINARY_DIR) / "app" / "tumble"; }

/// A path in single quotes for the shell (appended piece by piece: GCC 12 warns falsely about
/// `"'" + path + "'"` once it is inlined).
inline std::string shellQuoted(const std::filesystem::path& p) {
  std::string q(1, '\'');
  q += p.string();
  q += '\'';
  return q;
}

/// Runs `command` in the shell; what it printed on standard output, and its exit code (-1 when it
/// did not exit).
inline Result runShell(const std::string& command) {
  Result r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

/// Runs the executable with `args` as the shell reads them, its standard error sent to `errors` (a
/// shell redirection target) and `shell` run before it in the same shell (limits, traps). SDL's
/// video driver is `video`; empty, SDL probes its drivers as on a player's machine.
inline Result runTumbleWith(const std::string& args, const std::string& errors, const std::string& shell,
                            const std::string& video = "dummy") {
  std::string driver = video.empty() ? std::string() : " SDL_VIDEODRIVER=" + video;
  std::string cmd = shell + " ALSOFT_DRIVERS=null" + driver + " SDL_AUDIODRIVER=dummy exec '" +
                    tumbleExecutable().string() + "' " + args + " 2>" + errors;
  return runShell(cmd);
}

/// `args` go to the shell as written; stderr is dropped unless `withErrors` puts it in `out` too.
/// `shell` runs before the executable in the same shell (limits, traps).
inline Result runTumble(const std::string& args, bool withErrors = false, const std::string& shell = "") {
  return runTumbleWith(args, withErrors ? "&1" : "/dev/null", shell);
}

/// As `runTumble`, with standard error written to `file`.
inline Result runTumbleErrorsTo(const std::string& args, const std::filesystem::path& file) {
  return runTumbleWith(args, shellQuoted(file), "");
}

/// The menu opens the daily reward panel by itself on a day whose reward is not collected yet.
/// Records that reward as collected in the data folder and returns the option that makes that day
/// today, for tests of the menu's other screens.
inline std::string dailyRewardCollected(const std::filesystem::path& dataDir) {
  runTumble("prefs set DailyReward 2027:1:5:0 --data-dir " + shellQuoted(dataDir));
  return " --date 2027-01-05";
}

/// The whole of a text file (a run's log); empty when it can't be read.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& tag) {
    path = std::filesystem::temp_directory_path() /
           ("tumble-e2e-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string arg() const { return shellQuoted(path); }
};

/// The value `tumble prefs get` prints for `key` in `data`, or "(absent)" when nothing is stored.
inline std::string storedText(const TempDir& data, const std::string& key) {
  Result r = runTumble("prefs get " + key + " --data-dir " + data.arg());
  if (r.exitCode != 0) return "(absent)";
  return r.out.substr(0, r.out.find_first_of("\r\n"));
}

/// The stored whole number under `key`; a failed expectation and -1 when none is stored.
inline int64_t storedInt(const TempDir& data, const std::string& key) {
  Result r = runTumble("prefs get " + key + " --data-dir " + data.arg());
  EXPECT_EQ(r.exitCode, 0) << key << " is stored";
  return r.exitCode == 0 ? std::stoll(r.out) : -1;
}

}  // namespace tumble::test
