#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "engine/core/JsonText.h"
#include "engine/core/TextFile.h"
#include "engine/platform/TempDir.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// Every kind of thing that can sit where a file is expected. Each used to hang (a FIFO), abort
// (a folder, a link round in a circle: the standard streams and `exists` throw) or fill the memory
// (a device that never ends) in one reader or another.
TEST(TextFile, OnlyARegularFileWithinTheLimitIsRead) {
  TempDir dir;
  writeFile(dir / "good.txt", "twelve bytes");
  writeFile(dir / "empty.txt", "");
  writeFile(dir / "big.txt", std::string(101, 'x'));
  fs::create_directory(dir / "folder");
  fs::create_symlink("loop", dir / "loop");
  fs::create_symlink("nothing-here", dir / "dangling");
  fs::create_symlink("good.txt", dir / "link");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A node of its own for the endless device, as /dev/zero is.
  ASSERT_EQ(mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
  fs::create_symlink(dir / "zero", dir / "to-zero");

  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    std::string error;
  };
  const Case cases[] = {
      {"good.txt", "twelve bytes", ""},
      {"link", "twelve bytes", ""},
      {"empty.txt", "", ""},
      {"big.txt", std::nullopt, "the file holds 101 bytes, more than the 100 a file may hold"},
      {"missing.txt", std::nullopt, "the file is missing"},
      {"dangling", std::nullopt, "the file is missing"},
      {"loop", std::nullopt, "a link that leads round in a circle"},
      {"folder", std::nullopt, "a folder, not a file"},
      {"fifo", std::nullopt, "not a regular file (a FIFO, a device or a socket)"},
      {"zero", std::nullopt, "not a regular file (a FIFO, a device or a socket)"},
      {"to-zero", std::nullopt, "not a regular file (a FIFO, a device or a socket)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(readTextFile(dir / c.name, 100, error), c.bytes) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(TextFile, AFileOfExactlyTheLimitIsRead) {
  TempDir dir;
  writeFile(dir / "full.txt", std::string(5000, 'y'));
  std::string error;
  auto bytes = readTextFile(dir / "full.txt", 5000, error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(bytes->size(), 5000u);
}

TEST(TextFile, JsonFilesGoThroughTheSameReader) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  fs::create_symlink("self.json", dir / "self.json");
  writeFile(dir / "huge.json", "[" + std::string(kMaxContentFileBytes, ' ') + "]");
  std::string error;
  EXPECT_FALSE(loadJsonFile(dir / "pipe.json", error));
  EXPECT_EQ(error, "not a regular file (a FIFO, a device or a socket)");
  EXPECT_FALSE(loadJsonFile(dir / "self.json", error));
  EXPECT_EQ(error, "a link that leads round in a circle");
  EXPECT_FALSE(loadJsonFile(dir / "huge.json", error));
  EXPECT_EQ(error, "the file holds 4194306 bytes, more than the 4194304 a file may hold");
}

}  // namespace
}  // namespace tumble::test
