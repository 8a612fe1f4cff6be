// A worker that plays many runs reads its content once: a file under the kept folder is given
// again as first read, though the disk changed since; a file elsewhere is read anew each time.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/JsonText.h"
#include "engine/core/KeptFiles.h"
#include "engine/core/TextFile.h"
#include "engine/platform/TempDir.h"

namespace tumble::test {
namespace {

struct StopKeeping {
  ~StopKeeping() { keepFilesUnder({}); }
};

std::string readKept(const std::filesystem::path& file) {
  std::string error;
  return readTextFile(file, 100, error).value_or("(" + error + ")");
}

int keptNumber(const std::filesystem::path& file) {
  std::string error;
  auto json = loadJsonFile(file, error);
  return json ? json->value("n", -1) : -2;
}

TEST(KeptFiles, FilesUnderTheKeptFolderAreReadOnceAndOthersEveryTime) {
  StopKeeping stop;
  TempDir dir;
  std::filesystem::create_directories(dir / "content" / "levels");
  writeFile(dir / "content" / "levels" / "a.json", R"({"n": 1})");
  writeFile(dir / "content" / "text.txt", "first");
  writeFile(dir / "data.txt", "first");
  keepFilesUnder(dir / "content");
  EXPECT_EQ(keptNumber(dir / "content" / "levels" / "a.json"), 1);
  EXPECT_EQ(readKept(dir / "content" / "text.txt"), "first");
  EXPECT_EQ(readKept(dir / "data.txt"), "first");

  writeFile(dir / "content" / "levels" / "a.json", R"({"n": 2})");
  writeFile(dir / "content" / "text.txt", "second");
  writeFile(dir / "data.txt", "second");
  EXPECT_EQ(keptNumber(dir / "content" / "levels" / ".." / "levels" / "a.json"), 1) << "the same file by another path";
  EXPECT_EQ(readKept(dir / "content" / "text.txt"), "first");
  EXPECT_EQ(readKept(dir / "data.txt"), "second") << "outside the kept folder";
  std::string error;
  EXPECT_FALSE(readTextFile(dir / "content" / "text.txt", 3, error)) << "the limit still holds";

  keepFilesUnder({});
  EXPECT_EQ(keptNumber(dir / "content" / "levels" / "a.json"), 2);
  EXPECT_EQ(readKept(dir / "content" / "text.txt"), "second");
}

}  // namespace
}  // namespace tumble::test
