// A damaged physics.json: every level falls by it, so the game refuses to start on it with the
// same line the content check gives, rather than playing on a gravity of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

TEST(WorldSettingsTest, ADamagedPhysicsFileIsRefusedByPlayAsByTheCheck) {
  TempDir data("world-settings");
  std::filesystem::path content = data.path / "content";
  // The damage is done to a copy, so the source tree stays as it is. Without the recursive option
  // the content's subfolders would not be copied.
  std::filesystem::copy(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text breaks one rule. An empty file and "{}" are told apart: the first holds no JSON, the
  // second is valid but lacks the key. The misspelt key stands beside a good gravity, so a valid
  // value does not excuse an unknown one.
  const Case cases[] = {
      {"{\"gravity\": [0, -20]", "physics.json: /: not valid JSON"},
      {"", "physics.json: /: the file is empty"},
      {"{\"gravity\": \"down\"}", "physics.json: /gravity: expected [x, y]"},
      {"{\"gravity\": [0, -20000]}", "physics.json: /gravity: each way must lie from -1000 to 1000"},
      {"{\"gravity\": [0, -20], \"gravty\": [0, -5]}", "physics.json: /gravty: unknown key"},
      {"{}", "physics.json: /gravity: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Truncating replaces the previous case's text entirely, and for the empty case leaves a file
    // of zero bytes.
    std::ofstream(content / "physics.json", std::ios::trunc) << c.text;
    Result check = runTumble("check-content --content " + shellQuoted(content), true);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.out.find(c.says), std::string::npos) << check.out;
    Result play = runTumble("play --headless --json --data-dir " + data.arg() + " --content " + shellQuoted(content), true);
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_NE(play.out.find(c.says), std::string::npos) << play.out;
    EXPECT_EQ(play.out.find("\"score\""), std::string::npos) << "no run is played";
  }
  // The last damaged text is still in place, so it has to go first. An absent file is accepted
  // where an empty one is refused.
  std::filesystem::remove(content / "physics.json");
  EXPECT_EQ(runTumble("play --headless --data-dir " + data.arg() + " --content " + shellQuoted(content)).exitCode, 0)
      << "content without the file plays on the built-in world";
}

}  // namespace
}  // namespace tumble::test
