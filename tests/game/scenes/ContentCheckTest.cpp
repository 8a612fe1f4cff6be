// The content check refuses what the game cannot use (figures beyond any sane range, a level with
// nothing to land on, sprites that cannot be drawn, catalogue entries with no template), one line
// each with the file and the place in it; and the game, loading the same content, says the same.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Reads in binary mode so the text written back later is byte for byte what was there. A file that
// cannot be opened and an empty one both come back as an empty string, so callers must find out
// about existence separately.
std::string readFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tests share one writable copy of the content folder, made once for the suite, so the source
// tree is not touched. Because the copy is not renewed between tests, a test that changes a file
// must put it back before the next check, or later rows would report its damage as their own.
class ContentCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir() = fs::temp_directory_path() / ("tumble-content-check-" + std::to_string(::getpid()));
    // Process ids come round again, and a folder left by a killed run would make the copy below
    // fail on files that already exist.
    fs::remove_all(dir());
    fs::copy(fs::path(TUMBLE_SOURCE_DIR) / "content", dir(), fs::copy_options::recursive);
  }
  static void TearDownTestSuite() { fs::remove_all(dir()); }
  // The path lives in a function-local static, built on first use, and comes back by reference so
  // that SetUpTestSuite can assign it. Before that assignment it is an empty path.
  static fs::path& dir() {
    static fs::path d;
    return d;
  }
};

/// One break of the shipped content and the line that must name it.
struct Break {
  // Given to SCOPED_TRACE, so a failed expectation says which row of the table it belongs to.
  const char* what;
  const char* file;  ///< the file that is changed (put back afterwards)
  // Gets the full path inside the copied folder, not the relative name held in `file`.
  std::function<void(const fs::path&)> apply;
  // `reportedFile` can differ from `file`: with kits/kit2.json removed, the line is expected
  // against catalogue.json at /kits/2/template. File and path must match exactly, while `problem`
  // need only occur somewhere in the rest of the line.
  std::string reportedFile, path, problem;
  /// Whether the game says it while loading (sprites are read when first drawn).
  bool saidAtLoad = true;
};

// Returns a change to be run later, against whichever file the row names. The value is captured by
// copy, but `pointer` is captured as a bare address, so it must outlive the table; string literals
// do.
std::function<void(const fs::path&)> setting(const char* pointer, json value) {
  return [pointer, value](const fs::path& file) {
    json doc = json::parse(readFileText(file));
    // A key the object lacks is created rather than refused, which is how the misspelt keys get
    // in: "/lenght" adds a new member beside the existing ones, whereas "/hazards/0/at" replaces
    // the value already there.
    doc[json::json_pointer(pointer)] = value;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // check that follows reads the whole document.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(2);
  };
}

void removing(const fs::path& file) { fs::remove(file); }
// `exists` throws on a link that leads round in a circle: check-content took such a file for one
// left out and said OK, then the game aborted on it.
void linkedToItself(const fs::path& file) {
  // A symlink cannot be created under a name that is still taken, so the real file has to go
  // first.
  fs::remove(file);
  // A relative link target is resolved from the folder holding the link, so the bare file name
  // makes the link point at itself.
  fs::create_symlink(file.filename(), file);
}
// Replaces the whole list at `pointer` with `count` equal entries. Most rows go one past a limit,
// such as 101 hazards where 100 are allowed. The stairs row has just 6 entries, but at 200 steps
// each they make 6 x 200 = 1200 pieces, over the 1000 allowed.
std::function<void(const fs::path&)> listing(const char* pointer, size_t count, json entry) {
  return setting(pointer, json(std::vector<json>(count, entry)));
}
// Opening with trunc and closing at once leaves a file of zero bytes that still exists, a
// different case from a removed one.
void emptying(const fs::path& file) { std::ofstream(file, std::ios::trunc); }

// One table serves both tests, so a new row is tried against the checker and, unless its last
// field is false, against the loading game too. In the rows, a braced list such as {0, -1e308}
// becomes a JSON array, while a list of pairs that start with a string becomes an object.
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
      {"physics.json as a link to itself", "physics.json", linkedToItself, "physics.json", "/",
       "a link that leads round in a circle"},
      {"rewards.json as a link to itself", "rewards.json", linkedToItself, "rewards.json", "/",
       "a link that leads round in a circle"},
      {"a clip under My/ as a link to itself", "My/Animations/Controller/ButtonScale.json", linkedToItself,
       "My/Animations/Controller/ButtonScale.json", "/", "a link that leads round in a circle", false},
      {"a clip with a misspelt key", "My/Animations/Controller/ButtonScale.json", setting("/lenght", 0.8),
       "My/Animations/Controller/ButtonScale.json", "/", "\"lenght\" is no key of a clip", false},
      {"a sprite whose shape is no text", "sprites/hud.json", setting("/hud_go/shape", 5), "sprites/hud.json",
       "/hud_go", "\"shape\" must be the name of a shape", false},
      {"a sprite with a misspelt key", "sprites/hud.json", setting("/hud_go/fillTopp", "#ffffff"), "sprites/hud.json",
       "/hud_go", "\"fillTopp\" is no key of a shape", false},
      {"a doll part drawn with a sprite no file defines", "dolls/skeleton.json",
       setting("/parts/3/sprite/sprite", "doll_haed"), "dolls/skeleton.json", "/parts/3/sprite/sprite",
       "no sprite is named \"doll_haed\"", false},
      {"a doll's bone no sprite draws", "dolls/skeleton.json", setting("/parts/0/bone/sprite", "doll_bnoe"),
       "dolls/skeleton.json", "/parts/0/bone/sprite", "no sprite is named \"doll_bnoe\"", false},
      // Lists past what a level may hold: 10^5 hazards took a run over a minute to set up.
      {"a level of 101 hazards", "levels/level0.json",
       listing("/hazards", 101, {{"type", "bumper"}, {"at", {0, 0}}}), "levels/level0.json", "/hazards",
       "holds 101 hazards, more than the 100 it may hold"},
      {"a level of 1001 pieces of terrain", "levels/level0.json",
       listing("/terrain", 1001, {{"box", {{"center", {0, -5}}, {"size", {4, 1}}}}}), "levels/level0.json",
       "/terrain", "holds 1001 pieces of terrain, more than the 1000 it may hold"},
      {"stairs that cut the terrain into too many pieces", "levels/level0.json",
       listing("/terrain", 6, {{"stairs", {{"start", {0, 0}}, {"step", {1, 0.1}}, {"count", 200}, {"base", -10}}}}),
       "levels/level0.json", "/terrain", "makes 1200 pieces of terrain"},
      {"a group of 51 obstacles", "levels/level0.json",
       setting("/obstacles", {std::vector<json>(51, {{"kind", "hexagon"}}), json::array(), json::array()}),
       "levels/level0.json", "/obstacles/0", "holds 51 obstacles, more than the 50 it may hold"},
      {"a level of 21 placers", "levels/level0.json", listing("/placers", 21, {0, 0}), "levels/level0.json",
       "/placers", "holds 21 placers, more than the 20 it may hold"},
      {"an effect of 33 emitters", "effects/DustParticle.json", listing("/emitters", 33, {{"duration", 1}}),
       "effects/DustParticle.json", "/emitters", "holds 33 emitters, more than the 32 it may hold"},
      {"a prop of 17 hazards", "props/prop8.json",
       listing("/hazards", 17, {{"type", "bumper"}, {"at", {0, 0}}}), "props/prop8.json", "/hazards",
       "holds 17 hazards, more than the 16 it may hold"},
      {"a broken PNG in the sprite folder", "sprites/broken.png",
       [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n-cut-"; },
       "sprites/broken.png", "/", "cannot read the picture", false},
  };
  return list;
}

// True if at least one line fits; further lines are allowed, since one break may rightly cause
// several, as an emptied kit file is reported both for itself and for its catalogue entry.
bool saysIt(const std::vector<std::string>& lines, const Break& b) {
  // The closing ": " ends the path, so a row expecting /terrain is not satisfied by a line about
  // /terrain/0/box/center.
  const std::string head = b.reportedFile + ": " + b.path + ": ";
  for (const std::string& line : lines)
    if (line.starts_with(head) && line.find(b.problem) != std::string::npos) return true;
  return false;
}

TEST_F(ContentCheckTest, TheShippedContentPassesAndEveryBreakIsOneLineNamingItsFileAndPlace) {
  // Stops here if the unbroken copy already has problems, as the rows below could then match lines
  // they did not cause. The message is built only on failure, when problems[0] is sure to exist.
  ASSERT_TRUE(checkContent(dir()).problems.empty()) << checkContent(dir()).problems[0].text();
  for (const Break& b : breaks()) {
    SCOPED_TRACE(b.what);
    const fs::path file = dir() / b.file;
    // A break may create its file instead of changing one, as the broken PNG row does; with
    // nothing to restore, removing the file is then the whole clean-up.
    const bool existed = fs::exists(file);
    const std::string original = existed ? readFileText(file) : "";
    b.apply(file);
    ContentCheckResult result = checkContent(dir());
    // Removing comes before rewriting because the file may now be a link to itself, which cannot
    // be opened for writing. `remove` takes away the link, and it raises no error if the break has
    // already deleted the file.
    fs::remove(file);
    if (existed) std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    std::vector<std::string> lines;
    for (const ContentProblem& p : result.problems) lines.push_back(p.text());
    EXPECT_TRUE(saysIt(lines, b)) << (lines.empty() ? "no problem found" : ::testing::PrintToString(lines));
  }
}

// Runs the same rows through the real loader. Besides the report, it checks that loading still
// succeeds for every row tried here except those that break physics.json.
TEST_F(ContentCheckTest, TheGameLoadingTheSameBrokenContentSaysTheSameAndGoesOn) {
  for (const Break& b : breaks()) {
    if (!b.saidAtLoad) continue;
    SCOPED_TRACE(b.what);
    const fs::path file = dir() / b.file;
    // No test for existence is needed here: the row that creates a new file is marked as not said
    // at load and has been skipped.
    const std::string original = readFileText(file);
    b.apply(file);
    std::vector<std::string> lines;
    {
      // Each row gets a fresh engine, so nothing loaded from the previous broken content can carry
      // over. The inner scope ends its life before the file is restored.
      Engine engine;
      // Must be in place before loading starts, since lines logged during the load are part of
      // what is searched.
      LogCapture log;
      log::setStderr(false);
      ContentProblems problems;
      // Only the world's settings are no file to start without: every level falls by them.
      EXPECT_EQ(loadGameContent(engine, dir(), problems, ""), std::string(b.file) != "physics.json");
      log::setStderr(true);
      // The loader may speak through the problem list or through the log; both go into one list,
      // and a match in either is enough.
      for (const ContentProblem& p : problems) lines.push_back(p.text());
      for (const std::string& line : log.lines()) lines.push_back(line);
    }
    fs::remove(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    EXPECT_TRUE(saysIt(lines, b)) << ::testing::PrintToString(lines);
  }
}

// A folder linked to itself made the walk over My/ throw; a file linked to itself, and a FIFO where
// a clip should be, are problems of their own and the rest is checked.
TEST_F(ContentCheckTest, ALinkRoundInACircleOrAFifoUnderMyIsAProblemNotAnAbort) {
  const fs::path animations = dir() / "My" / "Animations";
  fs::create_directory_symlink("Animations", animations / "loop");
  fs::create_symlink("self.json", animations / "self.json");
  // Opening a FIFO for reading normally waits until something opens it for writing, so a checker
  // that simply opened every clip would hang here instead of failing.
  ASSERT_EQ(mkfifo((animations / "pipe.json").c_str(), 0600), 0);
  ContentCheckResult result = checkContent(dir());
  // The added entries are cleared away before the comparison, so the shared copy is back in order
  // whatever the result.
  fs::remove(animations / "loop");
  fs::remove(animations / "self.json");
  fs::remove(animations / "pipe.json");
  std::vector<std::string> lines;
  for (const ContentProblem& p : result.problems) lines.push_back(p.text());
  // Compares the whole list, order included, unlike saysIt: an extra problem elsewhere in the
  // content, or pipe.json reported after self.json, fails the test.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "My/Animations/pipe.json: /: not a regular file (a FIFO, a device or a socket)",
                       "My/Animations/self.json: /: a link that leads round in a circle",
                   }));
}

}  // namespace
}  // namespace tumble::test
