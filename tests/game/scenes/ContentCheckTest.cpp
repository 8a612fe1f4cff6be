// The content check refuses what the game cannot use (figures beyond any sane range, a level with
// nothing to land on, sprites that cannot be drawn, catalogue entries with no template), one line
// each with the file and the place in it; and the game, loading the same content, says the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/ContentCheck.h"
#include "game/scenes/GameContent.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ContentCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir() = fs::temp_directory_path() / ("tumble-content-check-" + std::to_string(::getpid()));
    fs::remove_all(dir());
    fs::copy(fs::path(TUMBLE_SOURCE_DIR) / "content", dir(), fs::copy_options::recursive);
  }
  static void TearDownTestSuite() { fs::remove_all(dir()); }
  static fs::path& dir() {
    static fs::path d;
    return d;
  }
};

/// One break of the shipped content and the line that must name it.
struct Break {
  const char* what;
  const char* file;  ///< the file that is changed (put back afterwards)
  std::function<void(const fs::path&)> apply;
  std::string reportedFile, path, problem;
  /// Whether the game says it while loading (sprites are read when first drawn).
  bool saidAtLoad = true;
};

std::function<void(const fs::path&)> setting(const char* pointer, json value) {
  return [pointer, value](const fs::path& file) {
    json doc = json::parse(readFileText(file));
    doc[json::json_pointer(pointer)] = value;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(2);
  };
}

void removing(const fs::path& file) { fs::remove(file); }
void emptying(const fs::path& file) { std::ofstream(file, std::ios::trunc); }

const std::vector<Break>& breaks() {
  static const std::vector<Break> list = {
      {"a world that falls at 1e308", "physics.json", setting("/gravity", {0, -1e308}), "physics.json", "/gravity",
       "from -1000 to 1000"},
      {"a hazard 9e18 units away", "levels/level3.json", setting("/hazards/0/at", {9e18, 0}), "levels/level3.json",
       "/hazards/0/at", "each coordinate must lie from -100000 to 100000"},
      {"a start point 1e30 units up", "levels/level0.json", setting("/noVehicleSpawn", {0, 1e30}),
       "levels/level0.json", "/noVehicleSpawn", "each coordinate"},
      {"a terrain point far off the map", "levels/level0.json", setting("/terrain/0", {{"box", {{"center", {3e7, 0}}, {"size", {4, 1}}}}}),
       "levels/level0.json", "/terrain/0/box/center", "each coordinate"},
      {"a saw spinning at 1e30 degrees a second", "levels/level3.json", setting("/hazards/0/rotateSpeed", 1e30),
       "levels/level3.json", "/hazards/0/rotateSpeed", "must be at most"},
      {"a piston pausing for 1e20 seconds", "levels/level2.json", setting("/hazards/0/delay", 1e20),
       "levels/level2.json", "/hazards/0/delay", "must be at most"},
      {"a level without terrain", "levels/level5.json", setting("/terrain", json::array()), "levels/level5.json",
       "/terrain", "a level needs at least one piece of terrain"},
      {"a vehicle part 9e18 units from its vehicle", "vehicles/bicycle.json", setting("/parts/1/position", {9e18, 0}),
       "vehicles/bicycle.json", "/parts/1/position", "each coordinate must lie from -1000 to 1000"},
      {"a launcher force of 1e308", "vehicles/ufo.json", setting("/launcher/flyForce", 1e308), "vehicles/ufo.json",
       "/launcher/flyForce", "must lie from 0 to"},
      {"an engine volume of 50", "vehicles/bicycle.json", setting("/engineVolume", 50), "vehicles/bicycle.json",
       "/engineVolume", "must lie from 0 to 1"},
      {"a vehicle price beyond 32 bits", "vehicles/bicycle.json", setting("/price", 99999999999LL),
       "vehicles/bicycle.json", "/price", "must be at most"},
      {"a kit riding 9e18 units from its part", "kits/kit0.json", setting("/localAttachPosition", {9e18, 0, 0}),
       "kits/kit0.json", "/localAttachPosition", "each from -100000 to 100000"},
      {"a kit thrust of 1e308", "kits/kit0.json", setting("/launchForce", 1e308), "kits/kit0.json", "/launchForce",
       "expected a number from"},
      {"an effect speed of 1e30", "effects/DustParticle.json", setting("/emitters/0/speed", {1, 1e30}),
       "effects/DustParticle.json", "/emitters/0/speed", "both from"},
      {"a kit file that is gone", "kits/kit2.json", removing, "catalogue.json", "/kits/2/template",
       "no template \"kit2\" could be read"},
      {"a kit file that is empty", "kits/kit1.json", emptying, "kits/kit1.json", "/", "the file is empty"},
      {"an empty kit file leaves its catalogue entry without a template", "kits/kit1.json", emptying,
       "catalogue.json", "/kits/1/template", "no template \"kit1\""},
      {"a vehicle file that is gone", "vehicles/ufo.json", removing, "catalogue.json", "/vehicles/6/template",
       "no template \"vehicle6\""},
      {"a sprite naming a picture that is not there", "sprites/hud.json",
       setting("/hudLogoOfNothing", {{"file", "nothing.png"}}), "sprites/hud.json", "/hudLogoOfNothing/file",
       "nothing.png: cannot read the picture", false},
      // Names a kit, an effect or a prop gives of what draws it (the game logs them when drawing).
      {"a kit drawn with a sprite no file defines", "kits/kit0.json", setting("/sprites/0/sprite", "missle_body"),
       "kits/kit0.json", "/sprites/0/sprite", "no sprite is named \"missle_body\"", false},
      {"a kit showing an effect no file holds", "kits/kit2.json", setting("/effects/0/effect", "BombFuze"),
       "kits/kit2.json", "/effects/0/effect", "no effect file is named \"BombFuze\"", false},
      {"an effect of particles no sprite draws", "effects/DustParticle.json", setting("/emitters/0/sprite", "fx_puf"),
       "effects/DustParticle.json", "/emitters/0/sprite", "no sprite is named \"fx_puf\"", false},
      {"a prop stand picture no sprite draws", "props/prop2.json", setting("/pictures/1/sprite", "prop_bse"),
       "props/prop2.json", "/pictures/1/sprite", "no sprite is named \"prop_bse\"", false},
      {"a broken PNG in the sprite folder", "sprites/broken.png",
       [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n-cut-"; },
       "sprites/broken.png", "/", "cannot read the picture", false},
  };
  return list;
}

bool saysIt(const std::vector<std::string>& lines, const Break& b) {
  const std::string head = b.reportedFile + ": " + b.path + ": ";
  for (const std::string& line : lines)
    if (line.starts_with(head) && line.find(b.problem) != std::string::npos) return true;
  return false;
}

TEST_F(ContentCheckTest, TheShippedContentPassesAndEveryBreakIsOneLineNamingItsFileAndPlace) {
  ASSERT_TRUE(checkContent(dir()).problems.empty()) << checkContent(dir()).problems[0].text();
  for (const Break& b : breaks()) {
    SCOPED_TRACE(b.what);
    const fs::path file = dir() / b.file;
    const bool existed = fs::exists(file);
    const std::string original = existed ? readFileText(file) : "";
    b.apply(file);
    ContentCheckResult result = checkContent(dir());
    if (existed)
      std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    else
      fs::remove(file);
    std::vector<std::string> lines;
    for (const ContentProblem& p : result.problems) lines.push_back(p.text());
    EXPECT_TRUE(saysIt(lines, b)) << (lines.empty() ? "no problem found" : ::testing::PrintToString(lines));
  }
}

TEST_F(ContentCheckTest, TheGameLoadingTheSameBrokenContentSaysTheSameAndGoesOn) {
  for (const Break& b : breaks()) {
    if (!b.saidAtLoad) continue;
    SCOPED_TRACE(b.what);
    const fs::path file = dir() / b.file;
    const std::string original = readFileText(file);
    b.apply(file);
    std::vector<std::string> lines;
    {
      Engine engine;
      LogCapture log;
      log::setStderr(false);
      ContentProblems problems;
      // Only the world's settings are no file to start without: every level falls by them.
      EXPECT_EQ(loadGameContent(engine, dir(), problems, ""), std::string(b.file) != "physics.json");
      log::setStderr(true);
      for (const ContentProblem& p : problems) lines.push_back(p.text());
      for (const std::string& line : log.lines()) lines.push_back(line);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    EXPECT_TRUE(saysIt(lines, b)) << ::testing::PrintToString(lines);
  }
}

}  // namespace
}  // namespace tumble::test
