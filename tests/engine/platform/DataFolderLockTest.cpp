/*
 * Checks DataFolderLock against real files and processes: one holder at a time, with the others
 * told its process id, a lock that goes with its killed holder, and refusal of a folder that is
 * missing or whose tumble.lock is something other than a lock file. Each case gets a TempDir of
 * its own, so no lock carries over from one to the next. The tests keep Busy, where somebody else
 * holds the lock, apart from Unusable, where the path itself can't serve.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "TempDir.h"
#include "engine/platform/DataFolderLock.h"

namespace tumble::test {
namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndTheOthersAreToldWho) {
  TempDir dir;
  // Both objects live in one process, so the lock has to keep out a second object and not just a
  // second process.
  DataFolderLock first, second;
  std::string why;
  EXPECT_FALSE(DataFolderLock::isHeld(dir.path()));
  ASSERT_EQ(first.acquire(dir.path(), why), DataFolderLock::Result::Held) << why;
  std::string holder;
  EXPECT_TRUE(DataFolderLock::isHeld(dir.path(), &holder));
  EXPECT_EQ(holder, "process " + std::to_string(getpid()));
  // Still Busy after the isHeld probe, so asking who holds the lock doesn't drop it, even from the
  // holder's own process.
  EXPECT_EQ(second.acquire(dir.path(), why), DataFolderLock::Result::Busy);
  EXPECT_EQ(why, "process " + std::to_string(getpid()) + " is using the data folder " + dir.path().string());
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_FALSE(DataFolderLock::isHeld(dir.path()));
  EXPECT_EQ(second.acquire(dir.path(), why), DataFolderLock::Result::Held);
}

TEST(DataFolderLockTest, TheLockGoesWithAKilledProcess) {
  TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    DataFolderLock lock;
    std::string why;
    // The answer is sent only after acquire has returned, so the parent's blocking read doubles as
    // the signal that the lock is taken.
    char held = lock.acquire(dir.path(), why) == DataFolderLock::Result::Held ? 'y' : 'n';
    if (write(fds[1], &held, 1) != 1) _exit(2);
    // Keeps the lock until SIGKILL arrives, which runs no destructor and no release().
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(fds[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  std::string holder;
  EXPECT_TRUE(DataFolderLock::isHeld(dir.path(), &holder));
  EXPECT_EQ(holder, "process " + std::to_string(pid));
  kill(pid, SIGKILL);
  // Waits until the process is really gone; acquiring right after kill() could still meet its
  // lock.
  waitpid(pid, nullptr, 0);
  close(fds[0]);
  close(fds[1]);
  DataFolderLock lock;
  std::string why;
  EXPECT_EQ(lock.acquire(dir.path(), why), DataFolderLock::Result::Held) << why;
}

TEST(DataFolderLockTest, AFolderThatIsNotThereCannotBeLocked) {
  TempDir dir;
  DataFolderLock lock;
  std::string why;
  EXPECT_EQ(lock.acquire(dir / "missing", why), DataFolderLock::Result::Unusable);
  // The folder is not created on the way: the reason names the lock file that could not be made in
  // it.
  EXPECT_NE(why.find("cannot make " + (dir / "missing" / "tumble.lock").string()), std::string::npos) << why;
  EXPECT_FALSE(DataFolderLock::isHeld(dir / "missing"));
}

TEST(DataFolderLockTest, AnythingButTheFolderOwnLockFileIsRefusedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  // `make` puts something at the lock's path, and `says` is the middle of the reason expected for
  // it.
  struct Case {
    const char* name;
    std::function<void(const TempDir& dir, const fs::path& lock)> make;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const TempDir&, const fs::path& lock) { fs::create_directory(lock); }, "is a folder"},
      {"a dangling link", [](const TempDir& dir, const fs::path& lock) { fs::create_symlink(dir / "gone", lock); },
       "is a link"},
      {"a link to another folder's lock",
       [](const TempDir& dir, const fs::path& lock) {
         fs::create_directory(dir / "other");
         writeFile(dir / "other" / "tumble.lock", "");
         fs::create_symlink(dir / "other" / "tumble.lock", lock);
       },
       "is a link"},
      {"a FIFO", [](const TempDir&, const fs::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }, "is a FIFO"},
      {"a device",
       [](const TempDir&, const fs::path& lock) { ASSERT_EQ(mknod(lock.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); },
       "is a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directory(dir / "data");
    fs::path lock = dir / "data" / "tumble.lock";
    c.make(dir, lock);
    DataFolderLock other;
    std::string why;
    // Only the link to another folder's lock makes "other". With that lock held, following the
    // link would give Busy, so Unusable shows that the link itself was refused.
    if (fs::exists(dir / "other")) {
      ASSERT_EQ(other.acquire(dir / "other", why), DataFolderLock::Result::Held) << why;
    }
    // symlink_status looks at the link and not its target, so a dangling link has a type to
    // compare too.
    fs::file_status before = fs::symlink_status(lock);
    DataFolderLock taken;
    EXPECT_EQ(taken.acquire(dir / "data", why), DataFolderLock::Result::Unusable);
    EXPECT_EQ(why, lock.string() + " " + c.says + ", not a lock file");
    EXPECT_FALSE(taken.held());
    EXPECT_EQ(fs::symlink_status(lock).type(), before.type()) << "nothing is replaced";
  }
}

}  // namespace
}  // namespace tumble::test
