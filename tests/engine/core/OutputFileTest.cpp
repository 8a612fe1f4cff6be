// Writing what the player named respects what stands at the name: files are replaced whole,
// devices and read FIFOs are written in place, and the rest is refused and left as it was.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "../platform/TempDir.h"
#include "engine/core/OutputFile.h"
#include "tests/ChildRun.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process (a write that waits for ever must not hang the test); what it
// wrote to the pipe, or "hung" when it did not end within 20 s.
std::string inChild(const std::function<std::string()>& body) {
  // The alarm is set inside the child, where SIGALRM's default action ends the process, so a
  // blocked open or write comes back as "hung" and the parent goes on.
  ChildEnd end = runInChild([] { alarm(20); }, body);
  return end.killedBy(SIGALRM) ? "hung" : end.out;
}

// The reason is set in the child's own memory, which the parent cannot see, so the outcome travels
// back as text: "written", or "refused: " and the reason.
std::string writeReport(const fs::path& path, const std::string& bytes) {
  return inChild([&] {
    std::string why;
    return writeOutputFile(path, bytes, why) ? std::string("written") : "refused: " + why;
  });
}

// symlink_status does not follow links, so a link reports as a link even when its target is a
// file, a device or nothing.
fs::file_type typeAt(const fs::path& p) { return fs::symlink_status(p).type(); }

// No file but those the test made is left in the folder (no temporary of a write).
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory iterator gives names in no set order, so they are sorted before tests compare
  // whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Each case puts one kind of thing at the name, then tries both a whole write and an appending
// stream on it. Both must refuse, and the folder must look the same afterwards.
TEST(OutputFileTest, WhatCannotTakeAFileIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& at)> make;
    const char* says;
  };
  // An ASSERT inside one of these lambdas returns from that lambda alone, not from the test.
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "it is a folder"},
      {"a FIFO nothing reads", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       "it is a FIFO that nothing reads from"},
      {"a link to nothing",
       [](const fs::path& at) { fs::create_symlink(at.parent_path() / "gone", at); },
       "which is not there"},
      {"a disk device",
       [](const fs::path& at) { ASSERT_EQ(mknod(at.c_str(), S_IFBLK | 0600, makedev(7, 250)), 0); },
       "it is a disk device, which is never written over"},
      {"a socket",
       [](const fs::path& at) {
         int s = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", at.c_str());
         // bind makes the socket's entry in the folder, and that entry stays after close, so the
         // write meets a socket that no process holds open.
         ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
         close(s);
       },
       "it is a socket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path at = dir / "out.replay";
    c.make(at);
    // Type and names are taken after the case is set up and before the write, so a replaced entry
    // or a leftover temporary shows up as a difference.
    fs::file_type before = typeAt(at);
    std::vector<std::string> names = namesIn(dir.path());
    std::string report = writeReport(at, "run");
    EXPECT_TRUE(report.starts_with("refused: ") && report.find(c.says) != std::string::npos) << report;
    EXPECT_EQ(typeAt(at), before);
    EXPECT_EQ(namesIn(dir.path()), names);
    EXPECT_FALSE(fs::exists(dir / "gone")) << "nothing is made through a link";

    std::string why;
    // The descriptor and the reason are joined into one text, and finding "-1 " at position 0
    // means the open was refused. It runs in a child because opening a FIFO for writing can wait
    // for a reader.
    EXPECT_EQ(inChild([&] { return std::to_string(openOutputStream(at, OutputMode::Append, why)) + " " + why; })
                  .find("-1 "),
              0u);
    EXPECT_EQ(typeAt(at), before);
  }
}

TEST(OutputFileTest, DevicesAndReadFifosAreWrittenInPlaceAndStayWhatTheyAre) {
  TempDir dir;
  fs::path null = dir / "null", full = dir / "full", fifo = dir / "fifo";
  // Making device nodes needs a privilege on Linux (CAP_MKNOD). Without it mknod fails and the
  // test ends here. Numbers 1,3 and 1,7 are Linux's null and full devices.
  ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  EXPECT_EQ(writeReport(null, "run"), "written");
  EXPECT_EQ(typeAt(null), fs::file_type::character);
  // The full device fails each write with ENOSPC, so this shows that an error from the write
  // itself reaches the caller as the reason.
  EXPECT_EQ(writeReport(full, "run"), "refused: No space left on device");
  EXPECT_EQ(typeAt(full), fs::file_type::character);
  fs::create_symlink(full, dir / "link-to-full");
  EXPECT_EQ(writeReport(dir / "link-to-full", "run"), "refused: No space left on device");
  EXPECT_EQ(typeAt(dir / "link-to-full"), fs::file_type::symlink);

  std::string read;
  // Opening the FIFO for reading waits until a writer opens it, so this has to run beside the
  // writing code. The loop ends when read returns 0, once no writer holds the FIFO open.
  std::thread reader([&] {
    int fd = open(fifo.c_str(), O_RDONLY);
    char buf[64];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) read.append(buf, static_cast<size_t>(n));
    close(fd);
  });
  // The reader is there once the FIFO opens for writing without waiting.
  for (int i = 0; i < 2000; ++i) {
    // With O_NONBLOCK this open fails while nothing reads, so success proves the reader is there.
    // The probe stays open across the write: closed earlier, it could give the reader its end of
    // file before the run was written.
    int probe = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (probe >= 0) {
      std::string why;
      EXPECT_TRUE(writeOutputFile(fifo, "the run", why)) << why;
      // The last writer must go before the join, or the reader would wait for more bytes.
      close(probe);
      break;
    }
    usleep(1000);
  }
  reader.join();
  EXPECT_EQ(read, "the run");
  EXPECT_EQ(typeAt(fifo), fs::file_type::fifo);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fifo", "full", "link-to-full", "null"}));
}

TEST(OutputFileTest, AFileIsReplacedWholeKeepingItsModeAndALinkKeepsPointingAtIt) {
  TempDir dir;
  writeFile(dir / "old.png", "old picture");
  fs::permissions(dir / "old.png", fs::perms::owner_read | fs::perms::owner_write);
  // The target is relative, so it is resolved from the link's own folder and not from the working
  // directory.
  fs::create_symlink("old.png", dir / "link.png");
  std::string why;
  ASSERT_TRUE(writeOutputFile(dir / "link.png", "new picture", why)) << why;
  EXPECT_EQ(readFile(dir / "old.png"), "new picture");
  EXPECT_EQ(typeAt(dir / "link.png"), fs::file_type::symlink);
  // Owner read and write alone is narrower than the mode a new file usually gets, so a replacement
  // that did not take over the old mode would show here.
  EXPECT_EQ(fs::status(dir / "old.png").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(writeOutputFile(dir / "new.csv", "a,b\n", why)) << why;
  EXPECT_EQ(readFile(dir / "new.csv"), "a,b\n");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link.png", "new.csv", "old.png"}));
}

TEST(OutputFileTest, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  writeFile(dir / "last.replay", "the old run");
  // Files may not grow past 1 KiB in the child, as on a full disk.
  std::string report = inChild([&] {
    // Going past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with EFBIG, the "File too large" expected below.
    signal(SIGXFSZ, SIG_IGN);
    // The limit of 1024 bytes is far below the 100000 written. It holds for the whole process, so
    // it is set in the child and not in the test itself.
    rlimit lim{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::string why;
    return writeOutputFile(dir / "last.replay", std::string(100000, 'x'), why) ? std::string("written") : why;
  });
  EXPECT_EQ(report, "File too large");
  EXPECT_EQ(readFile(dir / "last.replay"), "the old run");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"last.replay"});
}

TEST(OutputFileTest, AStreamAppendsOrEmptiesAFileAndRefusesAFifoNothingReads) {
  TempDir dir;
  writeFile(dir / "tumble.log", "earlier\n");
  std::string why;
  // Replace comes second, so the final text is a single "now" line. If it kept old bytes, they
  // would stand before that line.
  for (OutputMode mode : {OutputMode::Append, OutputMode::Replace}) {
    int fd = openOutputStream(dir / "tumble.log", mode, why);
    ASSERT_GE(fd, 0) << why;
    ASSERT_EQ(write(fd, "now\n", 4), 4);
    close(fd);
  }
  EXPECT_EQ(readFile(dir / "tumble.log"), "now\n");
  ASSERT_EQ(mkfifo((dir / "fifo.log").c_str(), 0600), 0);
  EXPECT_EQ(inChild([&] {
              int fd = openOutputStream(dir / "fifo.log", OutputMode::Replace, why);
              return std::to_string(fd) + " " + why;
            }),
            "-1 it is a FIFO that nothing reads from");
}

TEST(OutputFileTest, AWriterPutsItsFileUnderTheNameOnlyWhenCommitted) {
  TempDir dir;
  writeFile(dir / "clip.mp4", "old clip");
  fs::permissions(dir / "clip.mp4", fs::perms::owner_read | fs::perms::owner_write);
  std::string why;
  {
    // The inner scope ends this writer without a commit, so its destructor has to clear away
    // whatever open and write made.
    OutputFileWriter writer;
    ASSERT_TRUE(writer.open(dir / "clip.mp4", why)) << why;
    EXPECT_TRUE(writer.seekable());
    ASSERT_TRUE(writer.write("half a clip", why)) << why;
    EXPECT_EQ(readFile(dir / "clip.mp4"), "old clip") << "the name keeps the old file while the new is written";
  }
  EXPECT_EQ(readFile(dir / "clip.mp4"), "old clip");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"clip.mp4"}) << "a writer dropped uncommitted leaves nothing";

  OutputFileWriter writer;
  ASSERT_TRUE(writer.open(dir / "clip.mp4", why)) << why;
  ASSERT_TRUE(writer.write("new clip", why));
  // Until this call the new bytes are not under the name. Afterwards the name holds them, with the
  // old file's mode and no second file beside it.
  ASSERT_TRUE(writer.commit(why)) << why;
  EXPECT_EQ(readFile(dir / "clip.mp4"), "new clip");
  EXPECT_EQ(fs::status(dir / "clip.mp4").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"clip.mp4"});

  // A device is written in place and cannot be sought in.
  fs::path null = dir / "null";
  ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
  OutputFileWriter toDevice;
  ASSERT_TRUE(toDevice.open(null, why)) << why;
  EXPECT_FALSE(toDevice.seekable());
  ASSERT_TRUE(toDevice.write("clip", why));
  ASSERT_TRUE(toDevice.commit(why)) << why;
  EXPECT_EQ(typeAt(null), fs::file_type::character);
}

}  // namespace
}  // namespace tumble::test
