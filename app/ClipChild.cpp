/*
 * Makes a clip by running this same executable as a child and reporting how it ended. The returned
 * maker writes the run's record to a temporary file, spawns the replay command on it, and reads
 * the child's standard error until it closes. It then collects the exit status and turns it into a
 * reason, where an empty string means success. The record file is removed on each way out.
 */
#include "app/ClipChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CheckContentCommand.h"
#include "app/PrefsCommand.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Niceness of the clip's process: the game's frames come first.
constexpr int kClipNice = 10;

// Empty when the link can't be read; the maker then answers each request with a reason and starts
// nothing.
fs::path ownExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

// The record goes to a file of its own beside the clip, removed when the clip is done.
struct RecordFile {
  fs::path path;
  ~RecordFile() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

bool writeRecord(const tumble::ClipRequest& r, RecordFile& file, std::string& why) {
  // For a clip "run.mp4" this gives ".run.replay.XXXXXX" in the same folder. mkostemp replaces the
  // X's in place, hence the writable, null-terminated buffer.
  std::string name = (r.out.parent_path() / ("." + r.out.stem().string() + ".replay.XXXXXX")).string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) {
    why = "cannot make a file in " + r.out.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  // Set before the write, so that the destructor also removes a file that was only partly written.
  file.path = buffer.data();
  std::string text = r.record.toText();
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  int err = errno;
  // The close stands first in the condition, so the descriptor is closed even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  if (!ok) why = std::string("cannot write the run's record: ") + std::strerror(err);
  return ok;
}

// The reason a failed child gives: its last line on standard error, without the command's name.
std::string lastLine(const std::string& errors) {
  std::string text = errors;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // "frame 9\ntumble replay: disk full\n" becomes "disk full". Text without a line break is taken
  // whole.
  std::string line = text.substr(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
  const std::string prefix = "tumble replay: ";
  if (line.starts_with(prefix)) line.erase(0, prefix.size());
  return line;
}

}  // namespace

tumble::ClipMaker childProcessClipMaker(const AppOptions& options) {
  // These are worked out once and copied into the maker, which therefore does not depend on
  // `options` staying alive.
  const fs::path exe = ownExecutable();
  const std::string content = resolveContentDir(options).string();
  const std::string dataDir = resolveDataDir(options).string();
  const std::string logFile = tumble::log::filePath();
  return [=](const tumble::ClipRequest& r, const std::atomic<bool>& cancel) -> std::string {
    if (exe.empty()) return "the game cannot find its own program";
    std::string why;
    // Lives until the maker returns, which after a spawn is past the wait, so the child can read
    // the record for as long as it runs.
    RecordFile record;
    if (!writeRecord(r, record, why)) return why;
    std::vector<std::string> args = {exe.string(), "replay",  record.path.string(), "--video", r.out.string(),
                                     "--content",  content,   "--data-dir",         dataDir};
    if (!logFile.empty()) args.insert(args.end(), {"--log", logFile});
    if (!r.lang.empty()) args.insert(args.end(), {"--lang", r.lang});
    if (!r.locale.empty()) args.insert(args.end(), {"--system-lang", r.locale});
    // The pointers lead into the strings of `args`, so every argument must be added before this
    // point.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int errors[2];
    if (pipe2(errors, O_CLOEXEC) != 0) return std::string("cannot start the clip: ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errors[1]);
    if (spawned != 0) {
      ::close(errors[0]);
      return std::string("cannot start the clip: ") + std::strerror(spawned);
    }
    // Applied from outside once the child runs. The result is ignored: a clip made at normal
    // priority is still a clip.
    setpriority(PRIO_PROCESS, static_cast<id_t>(pid), kClipNice);

    std::string said;
    bool stopped = false;
    // The poll wakes at least every 100 ms to look at `cancel`, even when the child is silent.
    // After the one SIGTERM the loop goes on until the child closes its standard error, which
    // gives it time to tidy up.
    for (;;) {
      if (cancel && !stopped) {
        // It removes what it wrote when told to stop.
        kill(pid, SIGTERM);
        stopped = true;
      }
      pollfd p{errors[0], POLLIN, 0};
      int ready = poll(&p, 1, 100);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) continue;
      char buf[4096];
      ssize_t n = ::read(errors[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // The reason is in the last lines; what came before is not kept without end.
      said.append(buf, static_cast<size_t>(n));
      if (said.size() > 65536) said.erase(0, said.size() - 65536);
    }
    ::close(errors[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Success is tested first, so a clip finished just as the game was closing still counts as
    // made.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (stopped) return "the game closed while it was made";
    std::string line = lastLine(said);
    // The child's own words are preferred; the signal number serves only when it said nothing.
    if (!line.empty()) return line;
    return WIFSIGNALED(status) ? "the clip's maker stopped on signal " + std::to_string(WTERMSIG(status))
                               : "the clip's maker failed";
  };
}
