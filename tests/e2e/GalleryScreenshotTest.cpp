// The real executable draws the gallery headless and saves it; the picture is checked at a few
// known places (not against a whole reference image), with and without scripted taps.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunTumble.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
  int exitCode = -1;
  std::string output;
  SDL_Surface* image = nullptr;
  ~Shot() {
    if (image) SDL_FreeSurface(image);
  }
  SDL_Color at(int x, int y) const {
    auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

fs::path tempFile(const std::string& name) {
  return fs::temp_directory_path() / ("tumble_e2e_" + std::to_string(::getpid()) + "_" + name);
}

// Runs `tumble <args>` with no display and reads the PNG it was asked to write.
void run(Shot& shot, const std::string& args, const fs::path& png) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string cmd = std::string(TUMBLE_BINARY_DIR) + "/app/tumble " + args + " 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) shot.output += buf;
  int status = ::pclose(pipe);
  shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (png.empty() || !fs::exists(png)) return;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  shot.image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  fs::remove(png);
}

void expectColour(const Shot& s, int x, int y, const char* hex, int tolerance = 6) {
  unsigned r = 0, g = 0, b = 0;
  std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
  SDL_Color c = s.at(x, y);
  EXPECT_NEAR(c.r, static_cast<int>(r), tolerance) << "at " << x << ", " << y << " want " << hex;
  EXPECT_NEAR(c.g, static_cast<int>(g), tolerance) << "at " << x << ", " << y << " want " << hex;
  EXPECT_NEAR(c.b, static_cast<int>(b), tolerance) << "at " << x << ", " << y << " want " << hex;
}

// Pixels in a rectangle that pass `test`.
template <class F>
int count(const Shot& s, int x0, int y0, int x1, int y1, F test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(s.at(x, y));
  return n;
}

// Where the gallery puts things at 1280 × 720 (camera size 5: 72 pixels per world unit; design
// (x, y) of the UI is screen (640 + x, 360 - y)).
TEST(GalleryScreenshot, ShowsTheShapesWidgetsAndTextsWhereTheyBelong) {
  Shot s;
  fs::path png = tempFile("gallery.png");
  run(s, "gallery --screenshot " + png.string(), png);
  ASSERT_EQ(s.exitCode, 0) << s.output;
  ASSERT_NE(s.image, nullptr) << s.output;
  EXPECT_NE(s.output.find("Saved"), std::string::npos);
  ASSERT_EQ(s.image->w, 1280);
  ASSERT_EQ(s.image->h, 720);
  expectColour(s, 20, 700, "#1e2430");   // the camera's background
  expectColour(s, 78, 151, "#e0503c");   // the rectangle at world (-7.8, 2.9)
  expectColour(s, 309, 151, "#f2d23c");  // the circle at world (-4.6, 2.9)
  expectColour(s, 309, 266, "#1e2430");  // the outline-only circle is hollow...
  EXPECT_GT(s.at(348, 266).r, 200);      // ...with a light ring
  expectColour(s, 60, 360, "#3cc8c8");   // sorting: the front square over the back one
  // The half-filled bar: green on its left half, the dark track on its right.
  expectColour(s, 520, 600, "#50d070");
  expectColour(s, 640, 600, "#10141a");
  // The pie filled five eighths clockwise from the top: the upper right is filled, the upper left
  // (past seven eighths) is not.
  expectColour(s, 815, 575, "#e05070");
  expectColour(s, 765, 575, "#10141a");
  // The lamp under "Press me" is off; the disabled button shows its grey sprite.
  expectColour(s, 570, 442, "#505860");
  expectColour(s, 700, 400, "#6b7380");
  // The scroll view starts at its top: tile 1 shows in the first cell.
  expectColour(s, 900, 120, "#e0503c");
  // Latin and Chinese texts: white glyphs in the title, yellow ones in the Chinese line.
  EXPECT_GT(count(s, 24, 18, 470, 56, [](SDL_Color c) { return c.r > 220 && c.g > 220 && c.b > 220; }), 300);
  EXPECT_GT(count(s, 24, 60, 330, 90, [](SDL_Color c) { return c.r > 220 && c.g > 180 && c.b < 120; }), 200);
  // The fountain's particles are warm dots above the emitter.
  EXPECT_GT(count(s, 100, 450, 260, 680, [](SDL_Color c) { return c.r > 200 && c.g > 120 && c.b < 140; }), 200);
}

TEST(GalleryScreenshot, ScriptedTapsAndDragsChangeWhatIsShown) {
  fs::path script = tempFile("gallery.in");
  std::ofstream(script) << "5 tap 570 380       # Press me: the lamp turns green\n"
                           "10 tap 1100 650     # nothing there: the screen handler\n"
                           "15 drag 1060 330 1060 130 15\n"
                           "60 end\n";
  Shot s;
  fs::path png = tempFile("gallery_tapped.png");
  run(s, "gallery --screenshot " + png.string() + " --input " + script.string(), png);
  fs::remove(script);
  ASSERT_EQ(s.exitCode, 0) << s.output;
  ASSERT_NE(s.image, nullptr);
  EXPECT_NE(s.output.find("frame 60"), std::string::npos) << "the script's end decides the frames: " << s.output;
  expectColour(s, 570, 442, "#40e070");
  // Scrolled to the end: tile 4 (green) now where tile 1 was.
  expectColour(s, 900, 120, "#48b868");
  // The status line at the bottom right now holds the tap's text (wider than "Tap anywhere").
  EXPECT_GT(count(s, 1000, 680, 1120, 706, [](SDL_Color c) { return c.r > 120 && c.b > 150; }), 40);
}

TEST(GalleryScreenshot, TheSizeOptionScalesTheFrame) {
  Shot s;
  fs::path png = tempFile("gallery_small.png");
  run(s, "gallery --screenshot " + png.string() + " --size 640x360 --frames 3", png);
  ASSERT_EQ(s.exitCode, 0) << s.output;
  ASSERT_NE(s.image, nullptr);
  EXPECT_EQ(s.image->w, 640);
  EXPECT_EQ(s.image->h, 360);
  expectColour(s, 154, 75, "#f2d23c");   // the circle, at half the coordinates
  expectColour(s, 260, 300, "#50d070");  // the filled bar
}

TEST(GalleryScreenshot, BadOptionsAndScriptsAreRefusedWithAMessage) {
  Shot badSize;
  run(badSize, "gallery --screenshot /tmp/never.png --size 12x", {});
  EXPECT_NE(badSize.exitCode, 0);
  EXPECT_NE(badSize.output.find("WxH"), std::string::npos) << badSize.output;

  fs::path script = tempFile("bad.in");
  std::ofstream(script) << "5 tap 1 2\n7 wiggle\n";
  Shot badScript;
  run(badScript, "gallery --screenshot /tmp/never.png --input " + script.string(), {});
  fs::remove(script);
  EXPECT_NE(badScript.exitCode, 0);
  EXPECT_NE(badScript.output.find(":2: unknown command \"wiggle\""), std::string::npos) << badScript.output;
  EXPECT_FALSE(fs::exists("/tmp/never.png"));
}

TEST(GalleryScreenshot, WithoutADisplayTheGalleryAsksForAScreenshotAndPlainTumblePlaysAHeadlessDemo) {
  Shot gallery;
  run(gallery, "gallery", {});
  EXPECT_NE(gallery.exitCode, 0);
  EXPECT_NE(gallery.output.find("There is no display"), std::string::npos) << gallery.output;

  fs::path data = tempFile("demo-data");
  Shot demo;
  run(demo, "--data-dir " + data.string(), {});
  EXPECT_EQ(demo.exitCode, 0) << demo.output;
  EXPECT_NE(demo.output.find("There is no display: playing a headless demo"), std::string::npos) << demo.output;
  EXPECT_NE(demo.output.find(" run     total"), std::string::npos) << "the demo prints the tally of each run";

  Shot demoShot;
  fs::path png = tempFile("demo.png");
  // A test build skips the start-up advisory: the menu is up from the third frame.
  run(demoShot, "--screenshot " + png.string() + " --frames 5 --data-dir " + data.string() + tumble::test::dailyRewardCollected(data),
      png);
  ASSERT_EQ(demoShot.exitCode, 0) << demoShot.output;
  ASSERT_NE(demoShot.image, nullptr);
  // The first level under its light blue sky, with the score in the top-left corner.
  EXPECT_GT(count(demoShot, 500, 100, 780, 200, [](SDL_Color c) { return c.b > 200 && c.g > 170 && c.r < 170; }), 1000);
  fs::remove_all(data);
}

}  // namespace
