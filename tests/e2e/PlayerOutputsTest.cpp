// Every file the game writes on the player's word (--record, --screenshot, --plot, --csv, --log)
// and its own log respect what stands at the name: a device stays a device, a FIFO nobody reads is
// refused at once instead of waited on, and nothing hangs on a content folder of the system's.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "RunTumble.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// As runTumble with standard error in `out`, killed after `seconds` (a run that hangs fails
// instead of holding the test).
Result runTumbleWithin(int seconds, const std::string& args) {
  std::string cmd = "ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL " +
                    std::to_string(seconds) + " " + shellQuoted(tumbleExecutable()) + " " + args + " 2>&1";
  return runShell(cmd);
}

struct Output {
  const char* name;
  std::string args;     // with FILE where the output goes
  const char* refused;  // how an output refused at the start is said, before the reason
  const char* failed;   // how a write that fails is said
  bool fatal;           // a failed output fails the command
};

std::vector<Output> outputs() {
  const std::string explore = "explore --vehicle 0 --powers 1:1:1 --seeds 1 --jobs 1 ";
  return {
      {"--record", "play --headless --runs 1 --record FILE", "tumble play: cannot write FILE: ",
       "tumble play: cannot write FILE: ", true},
      {"--screenshot", "gallery --frames 1 --screenshot FILE", "Cannot save FILE: ", "Cannot save FILE: ", true},
      {"--csv", explore + "--csv FILE", "tumble explore: cannot write FILE: ", "tumble explore: cannot write FILE: ",
       true},
      {"--plot", explore + "--plot FILE", "tumble explore: cannot write FILE: ", "tumble explore: cannot write FILE: ",
       true},
      {"--log", "play --headless --runs 1 --log FILE", "tumble: cannot open the log file FILE: ",
       "tumble: cannot write the log to FILE: ", false},
  };
}

std::string replaced(std::string text, const std::string& file) {
  for (size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at)) text.replace(at, 4, file);
  return text;
}

TEST(PlayerOutputsTest, ADeviceStaysADeviceAndAFifoNobodyReadsIsRefusedAtOnce) {
  struct Target {
    const char* name;
    mode_t mode;
    dev_t device;
    const char* says;  // empty: written in place
    bool atStart;      // refused before a byte is written
  };
  const Target targets[] = {
      {"an empty device", S_IFCHR | 0600, makedev(1, 3), "", false},
      {"a full device", S_IFCHR | 0600, makedev(1, 7), "No space left on device", false},
      {"a FIFO nobody reads", S_IFIFO | 0600, 0, "it is a FIFO that nothing reads from", true},
  };
  for (const Output& o : outputs()) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(o.name) + " to " + t.name);
      TempDir data("outputs");
      fs::path file = data.path / "out";
      ASSERT_EQ(mknod(file.c_str(), t.mode, t.device), 0);
      fs::file_type before = fs::symlink_status(file).type();
      Result r = runTumbleWithin(120, replaced(o.args, shellQuoted(file)) + " --data-dir " + data.arg());
      EXPECT_EQ(fs::symlink_status(file).type(), before) << "never replaced by a file";
      if (*t.says == '\0') {
        EXPECT_EQ(r.exitCode, 0) << r.out;
        continue;
      }
      EXPECT_EQ(r.exitCode, o.fatal ? 1 : 0) << r.out;
      EXPECT_NE(r.out.find(replaced(t.atStart ? o.refused : o.failed, file.string()) + t.says), std::string::npos)
          << r.out;
    }
  }
}

TEST(PlayerOutputsTest, AFifoAtTheGamesOwnLogIsSaidAndTheGamePlays) {
  TempDir data("fifo-log");
  ASSERT_EQ(mkfifo((data.path / "tumble.log").c_str(), 0600), 0);
  Result r = runTumbleWithin(120, "play --headless --runs 1 --data-dir " + data.arg());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("total"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tumble: cannot open the log file " + (data.path / "tumble.log").string() +
                       ": it is a FIFO that nothing reads from"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(fs::symlink_status(data.path / "tumble.log").type(), fs::file_type::fifo);
}

TEST(PlayerOutputsTest, AContentFolderOfTheSystemsIsRefusedWithoutReadingIt) {
  for (const char* content : {"/", "/proc"}) {
    SCOPED_TRACE(content);
    TempDir data("system-content");
    Result r = runTumbleWithin(120, std::string("play --headless --runs 1 --content ") + content + " --data-dir " +
                                        data.arg());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("catalogue.json: /: the file is missing"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace tumble::test
