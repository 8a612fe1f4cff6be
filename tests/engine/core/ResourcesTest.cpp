/*
 * Checks that texts are found by name, whether added from code or read from the content folder,
 * and that shared assets are found by name and type together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble::test {
namespace {

TEST(ResourcesTest, TextsComeFromCodeOrTheContentFolderAndUnknownNamesAreClear) {
  Engine engine;
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("tumble-res-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "My");
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read. The lookup below leaves out the .txt ending.
  std::ofstream(dir / "My" / "lang.txt") << "key=键=Key\n";
  engine.resources().setContentRoot(dir);
  engine.resources().addText("inline", "hello");

  EXPECT_EQ(engine.resources().text("inline"), "hello");
  EXPECT_EQ(engine.resources().text("My/lang"), "key=键=Key\n");
  LogCapture log;
  EXPECT_EQ(engine.resources().text("My/none"), std::nullopt);
  EXPECT_EQ(engine.resources().text("../etc/passwd"), std::nullopt) << "names stay inside the content folder";
  EXPECT_TRUE(log.contains("'My/none'"));

  auto shared = std::make_shared<int>(7);
  engine.resources().add<int>("seven", shared);
  EXPECT_EQ(engine.resources().get<int>("seven"), shared);
  EXPECT_EQ(engine.resources().get<float>("seven"), nullptr) << "assets are typed";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumble::test
