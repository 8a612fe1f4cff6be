/*
 * Checks that a data folder can be locked by one holder at a time and that a refused caller learns
 * which process has it. Rivals are tried both inside one process and across a fork, where the
 * child is killed while it still holds the lock.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/DataFolderLock.h"

namespace tumble::test {
namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndTheOthersAreToldWho) {
  TempDir dir;
  DataFolderLock first, second;
  std::string why;
  EXPECT_FALSE(DataFolderLock::isHeld(dir.path()));
  ASSERT_EQ(first.acquire(dir.path(), why), DataFolderLock::Result::Held) << why;
  std::string holder;
  EXPECT_TRUE(DataFolderLock::isHeld(dir.path(), &holder));
  EXPECT_EQ(holder, "process " + std::to_string(getpid()));
  // The rival is in the same process and is still refused, so the lock belongs to the object and
  // not to the process as a whole.
  EXPECT_EQ(second.acquire(dir.path(), why), DataFolderLock::Result::Busy);
  EXPECT_EQ(why, "process " + std::to_string(getpid()) + " is using the data folder " + dir.path().string());
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_FALSE(DataFolderLock::isHeld(dir.path()));
  EXPECT_EQ(second.acquire(dir.path(), why), DataFolderLock::Result::Held);
}

TEST(DataFolderLockTest, TheLockGoesWithAKilledProcess) {
  TempDir dir;
  // The pipe tells the parent when the child has tried to lock; without it the check below could
  // run too early.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    DataFolderLock lock;
    std::string why;
    char held = lock.acquire(dir.path(), why) == DataFolderLock::Result::Held ? 'y' : 'n';
    if (write(fds[1], &held, 1) != 1) _exit(2);
    // Keeps the child alive with the lock in hand until the signal comes, so nothing in it
    // releases the lock.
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
  // kill only sends the signal. Waiting for the child makes sure it has ended, and its files are
  // closed, before the lock is tried again.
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
  // acquire does not create the folder, and reports this apart from Busy, so a caller can tell a
  // bad path from a rival.
  EXPECT_EQ(lock.acquire(dir / "missing", why), DataFolderLock::Result::Unusable);
  EXPECT_NE(why.find("cannot make " + (dir / "missing" / "tumble.lock").string()), std::string::npos) << why;
  EXPECT_FALSE(DataFolderLock::isHeld(dir / "missing"));
}

}  // namespace
}  // namespace tumble::test
