// The photo face from the command line and the window: `--face` wears a picture and keeps it in
// the data folder, a file that is no picture is refused with one line and changes nothing, and a
// file dropped on the window (a scripted drop) reaches the game.
#include <gtest/gtest.h>

#include <fstream>

#include "RunTumble.h"
#include "engine/render/PictureFile.h"

namespace tumble::test {
namespace {

// Asks the game itself, in a separate process, so the answer comes from what was saved in the data
// folder. The output is cut at its first newline to compare as a bare name, and a lookup that
// exits non-zero becomes "(none)".
std::string storedFace(const TempDir& data) {
  Result r = runTumble("prefs get Face --data-dir " + data.arg());
  return r.exitCode == 0 ? r.out.substr(0, r.out.find('\n')) : "(none)";
}

void writePicture(const std::filesystem::path& file) {
  // 40 x 30 gives 1200 pixels of four bytes each, so the loop steps by 4 and sets red, green and
  // alpha at offsets 0, 1 and 3.
  Image img(40, 30);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = 250;
    img.rgba[i + 1] = 120;
    img.rgba[i + 3] = 255;
  }
  // A failed ASSERT returns from this helper alone, which must therefore be void; the calling test
  // carries on.
  ASSERT_TRUE(writePng(img, file));
}

TEST(FaceTest, HeadlessPlayWearsAFaceAndRefusesAFileThatIsNoPictureWithOneLine) {
  TempDir data("face");
  writePicture(data.path / "me.png");
  {
    // The name ends in .png, so a refusal has to come from the contents. The temporary stream
    // closes at the semicolon, before the game opens the file.
    std::ofstream(data.path / "essay.png") << "not a picture at all\n";
  }
  const std::string play = "play --headless --level 0 --runs 1 --data-dir " + data.arg();
  Result worn = runTumble(play + " --face " + shellQuoted(data.path / "me.png"), true);
  ASSERT_EQ(worn.exitCode, 0) << worn.out;
  EXPECT_EQ(worn.out.find("--face"), std::string::npos) << "nothing to say: " << worn.out;
  EXPECT_EQ(storedFace(data), "me.png");
  EXPECT_TRUE(std::filesystem::exists(data.path / "face.png"));
  // These bytes are the reference that shows the refused file did not overwrite the picture.
  const std::string kept = readFile(data.path / "face.png");

  const std::filesystem::path errors = data.path / "errors.txt";
  Result refused = runTumbleErrorsTo(play + " --face " + shellQuoted(data.path / "essay.png"), errors);
  EXPECT_EQ(refused.exitCode, 0) << "the game goes on with the face it had";
  EXPECT_NE(refused.out.find("total"), std::string::npos) << "the run was played: " << refused.out;
  std::string said = readFile(errors);
  // Equality, not a search, so a second line of errors would fail as well.
  EXPECT_EQ(said, "tumble: --face " + (data.path / "essay.png").string() +
                      ": it is not a PNG or JPEG picture, so the doll keeps the face it had.\n");
  EXPECT_EQ(storedFace(data), "me.png");
  EXPECT_EQ(readFile(data.path / "face.png"), kept);

  Result missing = runTumbleErrorsTo(play + " --face " + shellQuoted(data.path / "nowhere.jpg"), errors);
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_NE(readFile(errors).find("there is no such file"), std::string::npos) << readFile(errors);
  EXPECT_EQ(storedFace(data), "me.png");
}

TEST(FaceTest, AFileDroppedOnTheMenuIsWornAndKept) {
  TempDir data("facedrop");
  // The script writes this path unquoted, so the space checks that a drop takes the whole name.
  writePicture(data.path / "holiday photo.png");
  {
    std::ofstream script(data.path / "drop.txt");
    script << "10 drop " << (data.path / "holiday photo.png").string() << "\n20 end\n";
  }
  Result r = runTumble("--size 640x360 --screenshot " + shellQuoted(data.path / "menu.png") + " --input " +
                       shellQuoted(data.path / "drop.txt") + " --data-dir " + data.arg() +
                       dailyRewardCollected(data.path));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(storedFace(data), "holiday photo.png");
  EXPECT_TRUE(std::filesystem::exists(data.path / "face.png"));
}

}  // namespace
}  // namespace tumble::test
