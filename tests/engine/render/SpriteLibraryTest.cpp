// Sprites by name from a folder of definitions and pictures: shapes and PNGs, options, atlas
// sharing, and what a broken or missing definition does.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace tumble {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty temporary folder, which it fills with JSON definitions and PNGs before
// it makes a SpriteLibrary to read them. Sprites are asked for by name with get(), which yields
// none for a broken or unknown one and logs the reason; check() instead returns the faults of the
// whole folder as a list. Sizes, places in an atlas page and pixels are then read from the
// sprites. The last test needs no files and adds its picture directly.
class SpriteFolder : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Tests within one process share the path one after another.
    dir = fs::temp_directory_path() / ("tumble_sprites_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Many tests provoke errors on purpose. Those that care about the messages read them through
    // LogCapture instead.
    log::setStderr(false);
  }
  void TearDown() override {
    // The switch is not part of the fixture, so it has to be put back for whatever test runs next
    // in this process.
    log::setStderr(true);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the whole text is in the file
  // before a library can read it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // Writes a picture of opaque green. Saving does not take over the surface, so it is freed here.
  void writePng(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (dir / name).string().c_str());
    SDL_FreeSurface(s);
  }
  fs::path dir;
  // A new fixture is built for each test, so settings such as the content root do not carry over
  // to the next one.
  Engine engine;
};

TEST_F(SpriteFolder, LoadsShapesAndPicturesByName) {
  write("shapes.json", R"({"dot": {"shape": "circle", "size": [20, 20], "pixelsPerUnit": 10, "pivot": [0.5, 0]},
                           "frame": {"shape": "rectangle", "size": [30, 30], "border": [5, 6, 7, 8]},
                           "named": {"file": "pic.png", "pixelsPerUnit": 50}})");
  writePng("pic.png", 12, 8);
  writePng("loose.png", 4, 4);
  SpriteLibrary lib;
  lib.setFolder(dir);
  auto dot = lib.get("dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width(), 20);
  // 20 pixels at 10 pixels per unit make 2 units.
  EXPECT_EQ(dot->worldSize(), Vec2(2, 2));
  EXPECT_EQ(dot->options.pivot, Vec2(0.5f, 0));
  auto frame = lib.get("frame");
  ASSERT_TRUE(frame);
  // The border list starts with the left side and ends with the top: of [5, 6, 7, 8], left is 5
  // and top is 8.
  EXPECT_FLOAT_EQ(frame->options.border.left, 5);
  EXPECT_FLOAT_EQ(frame->options.border.top, 8);
  auto named = lib.get("named");
  ASSERT_TRUE(named);
  // This definition gives no size; it comes from the 12 by 8 picture.
  EXPECT_EQ(named->width(), 12);
  EXPECT_EQ(named->worldSize(), Vec2(12 / 50.0f, 8 / 50.0f));
  auto loose = lib.get("loose");
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->height(), 4);
  // Made once and cached; small sprites share one atlas page (so they batch).
  EXPECT_EQ(lib.get("dot"), dot);
  // One comes from a shape and the other from a PNG, yet both land on the same page.
  EXPECT_EQ(&dot->page(), &named->page());
  // Definitions and picture files are listed together in alphabetical order. pic.png is there
  // under its own name too, although "named" already uses it.
  EXPECT_EQ(lib.names(), (std::vector<std::string>{"dot", "frame", "loose", "named", "pic"}));
}

// Headless play sizes and places its sprites but never shows them: their shapes are not drawn.
TEST_F(SpriteFolder, AShapeIsDrawnOnlyWhenItsPixelsOrItsPlaceInAPageAreNeeded) {
  write("s.json", R"({"dot": {"shape": "circle", "size": [40, 40], "fill": "#ffffff", "pixelsPerUnit": 20},
                      "badge": {"size": [20, 10], "layers": [{"shape": "rectangle", "size": [20, 10], "fill": "#00ff00"}]}})");
  SpriteLibrary lib;
  lib.setFolder(dir);
  auto dot = lib.get("dot"), badge = lib.get("badge");
  ASSERT_TRUE(dot && badge);
  EXPECT_EQ(dot->width(), 40);
  EXPECT_EQ(dot->worldSize(), Vec2(2, 2));
  EXPECT_EQ(badge->height(), 10);
  // These two checks have to come before rect() and plain() below, since either of those draws the
  // sprite it is asked of.
  EXPECT_FALSE(dot->drawn());
  EXPECT_FALSE(badge->drawn());
  EXPECT_EQ(dot->rect().w, 40) << "its place in a page draws it";
  EXPECT_TRUE(dot->drawn());
  EXPECT_FALSE(badge->drawn());
  EXPECT_FALSE(badge->plain()) << "asking what its pixels are draws it";
  EXPECT_TRUE(badge->drawn());
  // A sprite's pixels begin at its rect within the page, so the offset is added to reach the
  // badge's middle, (10, 5).
  EXPECT_EQ(badge->page().pixels().colorAt(badge->rect().x + 10, badge->rect().y + 5), Color::fromHex("#00ff00"));
}

TEST_F(SpriteFolder, ABrokenDefinitionIsReportedWithItsFileAndNameAndTheRestLoads) {
  write("a.json", R"({"good": {"shape": "rectangle", "size": [4, 4]},
                      "bad": {"shape": "blob"},
                      "escape": {"file": "../secret.png"}})");
  write("b.json", "{ not json");
  // Made before the library, so that it hears whatever is logged from setFolder() on.
  LogCapture log;
  SpriteLibrary lib;
  lib.setFolder(dir);
  EXPECT_TRUE(lib.get("good"));
  EXPECT_FALSE(lib.get("bad"));
  EXPECT_FALSE(lib.get("escape"));
  // Messages name the file with the last part of the folder's path only, not the whole temporary
  // path.
  const std::string folder = dir.filename().string() + "/";
  EXPECT_TRUE(log.contains(folder + "a.json: /bad: \"shape\" must be"));
  // The complaint is about the name itself. No such picture was written, but a name that leads out
  // of the folder is not reported as a missing file.
  EXPECT_TRUE(log.contains(folder + "a.json: /escape/file: must be the name of a picture in the sprite folder"));
  // The JSON reader takes the n in column 3 for the start of null and fails at the o in column 4.
  EXPECT_TRUE(log.contains(folder + "b.json: /: not valid JSON at line 1, column 4: syntax error")) << ::testing::PrintToString(log.lines());
}

TEST_F(SpriteFolder, ALayeredPictureLaysItsShapesOverEachOtherFirstAtTheBottom) {
  write("icons.json", R"({"badge": {"size": [40, 20], "pixelsPerUnit": 20, "layers": [
                            {"shape": "rectangle", "size": [40, 20], "fill": "#ff0000"},
                            {"shape": "rectangle", "size": [10, 10], "fill": "#0000ff80", "center": [5, 15]},
                            {"shape": "rectangle", "size": [10, 10], "fill": "#00ff00"}]},
                          "noSize": {"layers": [{"shape": "circle"}]},
                          "badLayer": {"size": [8, 8], "layers": [{"shape": "blob"}]}})");
  LogCapture log;
  SpriteLibrary lib;
  lib.setFolder(dir);
  auto badge = lib.get("badge");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->width(), 40);
  EXPECT_EQ(badge->worldSize(), Vec2(2, 1));
  const Image& page = badge->page().pixels();
  // Turns a height above the picture's bottom into a page row. The badge is 20 high, so height 0
  // is its row 19 and height 15 its row 4.
  auto at = [&](int x, int yFromBottom) { return page.colorAt(badge->rect().x + x, badge->rect().y + 19 - yFromBottom); };
  EXPECT_EQ(at(35, 2), Color::fromHex("#ff0000")) << "the bottom layer fills the picture";
  // The third layer has no center, so its 10 by 10 square covers x 15 to 25 and y 5 to 15 around
  // the middle.
  EXPECT_EQ(at(20, 10), Color::fromHex("#00ff00")) << "a layer is centred unless told";
  // The blue square around [5, 15] fills the top-left corner, with y counted up. Its alpha 80 is
  // 128 of 255, about 0.5, so red and blue each end near one half, while the opaque red beneath
  // keeps the result's alpha at 1.
  Color half = at(5, 15);
  EXPECT_NEAR(half.r, 0.5f, 0.02f) << "a translucent layer blends over the one beneath";
  EXPECT_NEAR(half.b, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(half.a, 1);
  EXPECT_FALSE(lib.get("noSize"));
  EXPECT_FALSE(lib.get("badLayer"));
  const std::string folder = dir.filename().string() + "/";
  EXPECT_TRUE(log.contains(folder + "icons.json: /noSize/size: layered pictures need [width, height]"));
  // The path follows the JSON down to the layer at fault, counting layers from 0.
  EXPECT_TRUE(log.contains(folder + "icons.json: /badLayer/layers/0: \"shape\" must be"))
      << ::testing::PrintToString(log.lines());
}

// A misspelt key used to be drawn as if it were not there, and a "shape" that is not a text threw
// out of the reader and took the game down.
TEST_F(SpriteFolder, AMisspeltKeyOrAShapeThatIsNoTextIsAProblemOfItsDefinition) {
  nlohmann::json layers = nlohmann::json::array();
  // One more than the 32 shapes a picture may have.
  for (int i = 0; i < 33; ++i) layers.push_back({{"shape", "circle"}});
  write("keys.json", R"({"good": {"shape": "circle", "size": [8, 8], "pivot": [0.5, 0.5]},
                         "typo": {"shape": "circle", "fil": "#ff0000"},
                         "number": {"shape": 7},
                         "fileTypo": {"file": "pic.png", "pixelPerUnit": 50},
                         "layerTypo": {"size": [8, 8], "layers": [{"shape": "circle"}], "centre": [1, 1]},
                         "innerTypo": {"size": [8, 8], "layers": [{"shape": "circle", "centre": [1, 1]}]},
                         "many": {"size": [8, 8], "layers": )" + layers.dump() + "}}");
  // The picture exists, so the misspelt key is the only fault left in "fileTypo".
  writePng("pic.png", 4, 4);
  SpriteLibrary lib;
  lib.setFolder(dir);
  std::vector<std::string> found;
  for (const SpriteLibrary::Problem& p : lib.check()) found.push_back(p.path + ": " + p.what);
  // The whole list is compared, so "good" must add nothing to it. The order is alphabetical by
  // definition name, not the order in the file. A wrong key of a picture or a layered picture is
  // part of the path; a wrong key of a shape is named in the message, and the path stops at the
  // shape.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "/fileTypo/pixelPerUnit: is no key of a picture file's definition",
                       "/innerTypo/layers/0: \"centre\" is no key of a shape (a slip of the pen would be drawn as "
                       "if it were not there)",
                       "/layerTypo/centre: is no key of a layered picture's definition",
                       "/many/layers: a picture is at most 32 shapes, this one 33",
                       "/number: \"shape\" must be the name of a shape: rectangle, roundedRectangle, circle, capsule "
                       "or polygon",
                       "/typo: \"fil\" is no key of a shape (a slip of the pen would be drawn as if it were not there)",
                   }));
  EXPECT_TRUE(lib.get("good"));
  // A "shape" that is a number must give no sprite here, not an exception.
  EXPECT_FALSE(lib.get("number"));
}

TEST_F(SpriteFolder, AnUnknownNameIsLoggedOnceAndGivesNone) {
  LogCapture log;
  SpriteLibrary lib;
  lib.setFolder(dir);
  EXPECT_FALSE(lib.get("nothing"));
  // The second request must fail as quietly as the first failed loudly: the name has already been
  // reported.
  EXPECT_FALSE(lib.get("nothing"));
  int count = 0;
  for (auto& l : log.lines()) count += l.find("sprite not found: 'nothing'") != std::string::npos;
  EXPECT_EQ(count, 1);
}

TEST_F(SpriteFolder, TheDefaultFolderIsSpritesUnderTheContentRoot) {
  fs::create_directories(dir / "sprites");
  std::ofstream(dir / "sprites" / "x.json") << R"({"thing": {"shape": "circle", "size": [8, 8]}})";
  // No setFolder() here: the library has to find its folder from the content root, which is set
  // before the library is made.
  engine.resources().setContentRoot(dir);
  SpriteLibrary lib;
  EXPECT_TRUE(lib.get("thing"));
}

// What the content check asks of the folder: every definition and every picture read as drawing
// them would, each fault a line of its own with the file and the place in it.
TEST_F(SpriteFolder, TheCheckReadsEveryPictureAndReportsEachFaultWithItsFileAndPlace) {
  struct Case {
    const char* what;
    // Puts the case's files into the folder. The fixture is handed in, so the table's functions
    // need to capture nothing.
    std::function<void(SpriteFolder&)> lay;
    // The file is given without its folder, which the loop puts in front. File and path must match
    // exactly, the problem only as a fragment.
    std::string file, path, problem;
  };
  const std::vector<Case> cases = {
      {"a picture a definition names is missing",
       [](SpriteFolder& f) { f.write("a.json", R"({"logo": {"file": "logo.png"}})"); }, "a.json", "/logo/file",
       "logo.png: cannot read the picture"},
      {"a picture a definition names is no PNG",
       [](SpriteFolder& f) {
         f.write("a.json", R"({"logo": {"file": "logo.png"}})");
         // The bad picture is reported at the definition that names it and not a second time as a
         // loose file; the loop insists on exactly one fault.
         f.write("logo.png", "not a picture at all");
       },
       "a.json", "/logo/file", "logo.png: cannot read the picture"},
      {"a loose PNG that is cut short",
       [](SpriteFolder& f) {
         f.writePng("cut.png", 8, 8);
         // Twenty bytes hold the 8-byte PNG signature and the start of the header chunk up to the
         // width, so the file looks like a PNG but ends before its height.
         fs::resize_file(f.dir / "cut.png", 20);
       },
       "cut.png", "/", "cannot read the picture"},
      {"a PNG larger than a sprite may be", [](SpriteFolder& f) { f.writePng("wide.png", 4097, 1); }, "wide.png", "/",
       "a picture of 4097 x 1 pixels is larger than a sprite may be"},
      {"a layered picture of absurd size",
       [](SpriteFolder& f) {
         // The layer itself is a sound 2 by 2, which leaves the picture's own width as the only
         // fault.
         f.write("a.json", R"({"sky": {"size": [100000000, 2], "layers": [{"shape": "circle", "size": [2, 2]}]}})");
       },
       "a.json", "/sky/size", "at most 4096"},
      {"a definitions file that is no object", [](SpriteFolder& f) { f.write("a.json", "[1, 2]"); }, "a.json", "/",
       "not a JSON object of sprite definitions"},
      {"an empty definitions file", [](SpriteFolder& f) { f.write("a.json", ""); }, "a.json", "/", "the file is empty"},
      // A FIFO named like a picture held the check for ever; one of definitions too.
      {"a FIFO named like a picture", [](SpriteFolder& f) { ASSERT_EQ(mkfifo((f.dir / "pipe.png").c_str(), 0600), 0); },
       "pipe.png", "/", "cannot read the picture: not a regular file (a FIFO, a device or a socket)"},
      {"a FIFO named like definitions", [](SpriteFolder& f) { ASSERT_EQ(mkfifo((f.dir / "pipe.json").c_str(), 0600), 0); },
       "pipe.json", "/", "not a regular file (a FIFO, a device or a socket)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty folder, or the faults of the case before would be counted
    // again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A sound picture beside the broken one is not reported.
    writePng("fine.png", 4, 4);
    c.lay(*this);
    SpriteLibrary lib;
    lib.setFolder(dir);
    std::vector<SpriteLibrary::Problem> found = lib.check();
    const std::string file = dir.filename().string() + "/" + c.file;
    // The checks below read found[0], so an empty list has to stop the test here. The message
    // guards against the empty list too.
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "nothing found" : found[0].file + ": " + found[0].path + ": " + found[0].what);
    EXPECT_EQ(found[0].file, file);
    EXPECT_EQ(found[0].path, c.path);
    EXPECT_NE(found[0].what.find(c.problem), std::string::npos) << found[0].what;
  }
}

TEST_F(SpriteFolder, TheCheckOfASoundFolderFindsNothingAndCachesNoSprite) {
  write("a.json", R"({"dot": {"shape": "circle", "size": [8, 8]}, "named": {"file": "pic.png"}})");
  writePng("pic.png", 12, 8);
  SpriteLibrary lib;
  lib.setFolder(dir);
  // Counted before the check, so that a page the library already has does not matter, only one
  // that checking would add.
  size_t pages = lib.pageCount();
  EXPECT_TRUE(lib.check().empty());
  EXPECT_EQ(lib.pageCount(), pages);
  // Having checked the folder does not keep a sprite from loading afterwards.
  EXPECT_TRUE(lib.get("named"));
}

TEST(SpriteLibrary, APictureLargerThanAPageGetsItsOwnPage) {
  SpriteLibrary lib;
  // Taken after the library is made, so the difference below is what add() alone causes.
  size_t before = lib.pageCount();
  auto big = lib.add("big", Image(3000, 10));
  EXPECT_EQ(lib.pageCount(), before + 1);
  // 3002 is the picture's width and two texels more.
  EXPECT_GE(big->page().size(), 3002);
  // The library's white sprite stays on a page of its own apart from the big picture.
  EXPECT_NE(&big->page(), &lib.white()->page());
}

}  // namespace
}  // namespace tumble
