// The build's identity covers the content files the game loads, and only those: other files in the
// folder change nothing, and a folder full of what can't be read (the system's) is not waited on.
#include "game/replay/BuildIdentity.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/TempDir.h"
#include "tests/ChildRun.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// The identity of `content` computed in a child process, or "hung" when it took over 20 s.
std::string identityWithin(const fs::path& content) {
  ChildEnd end = runInChild([] { alarm(20); }, [&] { return replayBuildIdentity("1.0", content); });
  return WIFSIGNALED(end.status) ? "hung" : end.out;
}

TEST(BuildIdentityTest, OnlyTheContentFilesTheGameLoadsCount) {
  TempDir dir;
  fs::path content = dir / "content";
  fs::copy(TUMBLE_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  const std::string shipped = replayBuildIdentity("1.0", content);
  EXPECT_EQ(replayBuildIdentity("1.0", TUMBLE_SOURCE_DIR "/content"), shipped);
  EXPECT_TRUE(shipped.starts_with("tumble 1.0, content ")) << shipped;

  // What no loader reads: notes beside the content, a folder of no kind of content.
  writeFile(content / "NOTES.md", "to do");
  writeFile(content / "levels" / "level0.json.orig", "{}");
  fs::create_directories(content / "drafts");
  writeFile(content / "drafts" / "level99.json", "{}");
  EXPECT_EQ(replayBuildIdentity("1.0", content), shipped);

  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"a level", [&] { writeFile(content / "levels" / "level0.json", readFile(content / "levels" / "level0.json") + " "); }},
      {"the text table", [&] { writeFile(content / "lang" / "table.txt", "x=y=z\n"); }},
      {"a resource loaded by name",
       [&] { writeFile(content / "My" / "Animations" / "Controller" / "ButtonScale.json", "{}"); }},
      {"the catalogue", [&] { writeFile(content / "catalogue.json", "{}"); }},
  };
  std::string before = shipped;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change();
    std::string now = replayBuildIdentity("1.0", content);
    EXPECT_NE(now, before);
    before = now;
  }
}

TEST(BuildIdentityTest, WhatCannotBeReadInTheContentIsNotWaitedOn) {
  TempDir dir;
  fs::path content = dir / "content";
  fs::create_directories(content / "levels");
  fs::create_directories(content / "My");
  ASSERT_EQ(mkfifo((content / "levels" / "level0.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", content / "catalogue.json");
  fs::create_symlink(content, content / "My" / "again");  // a loop
  std::string id = identityWithin(content);
  EXPECT_TRUE(id.starts_with("tumble 1.0, content ")) << id;
  for (const char* system : {"/", "/proc"}) {
    SCOPED_TRACE(system);
    id = identityWithin(system);
    EXPECT_TRUE(id.starts_with("tumble 1.0, content ")) << id;
  }
}

}  // namespace
}  // namespace tumble::test
