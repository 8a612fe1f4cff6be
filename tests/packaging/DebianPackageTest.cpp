// The Debian package as a player gets it: made with cpack from this build, unpacked with dpkg -x
// into a scratch folder (a prefix of its own), checked with the desktop's own validators and
// played from there. One test, so the package is made once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/RunTumble.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

/// Runs `command` in the shell; its output (both streams) and exit code.
Result shell(const std::string& command) { return runShell(command + " 2>&1"); }

/// Whether the file's bytes hold `text` anywhere.
bool holds(const fs::path& file, const std::string& text) {
  std::string bytes = readFile(file);
  return bytes.find(text) != std::string::npos;
}

constexpr const char* kAppId = TUMBLE_APP_ID;

TEST(DebianPackage, InstallsTheFreedesktopWayAndPlaysFromAnyFolder) {
  TempDir scratch("deb");
  Result made = shell(std::string("cd ") + shellQuoted(TUMBLE_BINARY_DIR) + " && '" TUMBLE_CPACK "' -G DEB -B " +
                      scratch.arg());
  ASSERT_EQ(made.exitCode, 0) << made.out;
  fs::path deb;
  for (const auto& e : fs::directory_iterator(scratch.path))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_TRUE(fs::is_regular_file(deb)) << made.out;

  {
    SCOPED_TRACE("the package's control fields");
    auto field = [&](const std::string& name) { return shell("dpkg-deb -f " + shellQuoted(deb) + " " + name).out; };
    EXPECT_EQ(field("Package"), "tumble\n");
    EXPECT_EQ(field("Version"), TUMBLE_VERSION "\n");
    EXPECT_EQ(field("Section"), "games\n");
    // Computed from the executable's shared libraries, the font every text is drawn with, and FFmpeg
    // (loaded when a clip is made).
    std::string depends = field("Depends");
    for (const char* needed : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libbullet", "libopenal1", "libsqlite3-0",
                               "libcurl4", "fonts-wqy-microhei", "libavcodec", "libavformat", "libswscale"})
      EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
    std::string description = field("Description");
    EXPECT_NE(description.find("rag doll"), std::string::npos) << description;
    EXPECT_NE(description.find("gamepad"), std::string::npos) << "the long description follows: " << description;
  }

  fs::path root = scratch.path / "root";
  ASSERT_EQ(shell("dpkg -x " + shellQuoted(deb) + " " + shellQuoted(root)).exitCode, 0);
  fs::path usr = root / "usr";
  {
    SCOPED_TRACE("what the desktop reads");
    fs::path desktop = usr / "share/applications" / (std::string(kAppId) + ".desktop");
    fs::path metainfo = usr / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
    Result d = shell("desktop-file-validate " + shellQuoted(desktop));
    EXPECT_EQ(d.exitCode, 0) << d.out;
    EXPECT_EQ(d.out, "") << "no warnings either";
    Result m = shell("appstreamcli validate --no-net " + shellQuoted(metainfo));
    EXPECT_EQ(m.exitCode, 0) << m.out;
    EXPECT_TRUE(holds(desktop, "Icon=" + std::string(kAppId) + "\n"));
    EXPECT_TRUE(holds(metainfo, "<release version=\"" TUMBLE_VERSION "\""));
    for (const char* size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256", "512x512"})
      EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor" / size / "apps" / (std::string(kAppId) + ".png")))
          << size;
    fs::path svg = usr / "share/icons/hicolor/scalable/apps" / (std::string(kAppId) + ".svg");
    EXPECT_TRUE(holds(svg, "<svg ")) << svg;
    EXPECT_TRUE(fs::is_regular_file(usr / "share/man/man6/tumble.6"));
    // The screenshot the metainfo names, taken from the game itself as it was installed.
    fs::path shot = usr / "share/tumble/screenshots/flight.png";
    ASSERT_TRUE(fs::is_regular_file(shot));
    std::string png = readFile(shot);
    ASSERT_GT(png.size(), 24u);
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 1280);
    EXPECT_EQ(be32(20), 720);
    EXPECT_GT(png.size(), 30000u) << "a picture of a run, not an empty frame";
  }
  {
    SCOPED_TRACE("the executable finds its files from where it is");
    fs::path exe = usr / "bin/tumble";
    EXPECT_FALSE(holds(exe, TUMBLE_SOURCE_DIR)) << "no path of the source tree is compiled in";
    EXPECT_FALSE(holds(exe, TUMBLE_BINARY_DIR)) << "no path of the build tree is compiled in";
    EXPECT_GT(fs::file_size(usr / "share/tumble/sounds/MenuMusic.wav"), 1000u) << "the synthesised sounds are carried";
    TempDir data("deb-data");
    Result run = shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " + shellQuoted(exe) +
                       " play --headless --level 0 --doll 0 --vehicle 0 --kit -1 --power 1 --runs 1 --json --data-dir " +
                       data.arg());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\"run\":1"), std::string::npos) << run.out;
    std::string log = readFile(data.path / "tumble.log");
    EXPECT_EQ(log.find("cannot read the sound folder"), std::string::npos) << log;
    Result check = shell(shellQuoted(exe) + " check-content");
    EXPECT_EQ(check.exitCode, 0) << check.out;
  }
}

}  // namespace
}  // namespace tumble::test
