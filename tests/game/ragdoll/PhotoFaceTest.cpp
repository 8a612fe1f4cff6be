// The doll's photo face: a picture is cut to the head's outline and kept in the data folder, so it
// is worn again after a restart; a picture that can't be used changes nothing; a face comes off.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../../engine/platform/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/PictureFile.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ragdoll/PhotoFace.h"

namespace tumble {
namespace {

using test::TempDir;

// A picture of one colour, so any point inside the cut face must still show that colour however
// the picture was scaled or cropped.
Image filled(int w, int h, Color c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setColor(x, y, c);
  return img;
}

const Color kMagenta{1, 0, 1, 1};
const Color kCyan{0, 1, 1, 1};

/// One start of the game: an engine that draws the head as the game's content does, its store
/// saved in `dataFolder`.
struct FaceEngine {
  Engine engine;
  // Opening the shared Prefs on a folder used before is what stands for a restart: a second
  // FaceEngine on it finds what the first one kept. The check is an EXPECT because gtest's ASSERT
  // macros return from the function and cannot be used in a constructor.
  explicit FaceEngine(const std::filesystem::path& dataFolder) {
    engine.resources().setContentRoot(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content");
    engine.resources().add<FaceShape>(FaceShape::kResource, std::make_shared<FaceShape>(FaceShape{"doll_head"}));
    EXPECT_TRUE(Prefs::shared().open(dataFolder));
  }
  PhotoFace& faces() { return PhotoFace::current(); }
};

// The folder belongs to the fixture, so it outlives the engines, which are locals of the test
// bodies and go first.
struct PhotoFaceTest : ::testing::Test {
  TempDir dir;
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

// Two engines run one after the other on one folder; the inner block ends the first before the
// second opens the store.
TEST_F(PhotoFaceTest, AFaceIsCutToTheHeadAndWornAgainAfterARestart) {
  ASSERT_TRUE(writePng(filled(300, 200, kMagenta), dir / "me.png"));
  {
    FaceEngine e(dir.path());
    EXPECT_FALSE(e.faces().worn());
    int changes = 0;
    e.faces().changed.add([&] { ++changes; });
    FaceOutcome outcome = e.faces().wear(dir / "me.png");
    ASSERT_TRUE(outcome.worn()) << describe(outcome.problem);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(changes, 1);
    auto face = e.faces().worn();
    ASSERT_TRUE(face && face->sprite);
    const Image& px = face->pixels;
    ASSERT_EQ(px.width, PhotoFace::kPixels);
    ASSERT_EQ(px.height, PhotoFace::kPixels);
    // The head is round: the corners are clear, the middle is the picture.
    const int last = PhotoFace::kPixels - 1;
    // Besides the four corners, two points 8 pixels in along a diagonal must be clear, so a square
    // with only its corner pixels removed would fail.
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {8, 8}, {last - 8, last - 8}})
      EXPECT_EQ(px.pixel(x, y)[3], 0) << x << "," << y;
    Color middle = px.colorAt(PhotoFace::kPixels / 2, PhotoFace::kPixels / 2);
    EXPECT_FLOAT_EQ(middle.a, 1.0f);
    // Bounds instead of equality leave room for scaling and 8-bit rounding: 0.98 is about 250 of
    // 255.
    EXPECT_GT(middle.r, 0.98f);
    EXPECT_LT(middle.g, 0.02f);
    EXPECT_EQ(px.pixel(PhotoFace::kPixels / 2, 2)[3], 255) << "the outline's top is still the face";
    EXPECT_TRUE(std::filesystem::exists(dir / PhotoFace::kStoredFile));
    EXPECT_EQ(PlayerPersistentData::Face(), "me.png");
    EXPECT_EQ(e.faces().wornName(), "me.png");
  }
  std::filesystem::remove(dir / "me.png");  // the face was kept, not the picture
  FaceEngine again(dir.path());
  auto face = again.faces().worn();
  ASSERT_TRUE(face);
  EXPECT_EQ(again.faces().wornName(), "me.png");
  EXPECT_GT(face->pixels.colorAt(64, 64).r, 0.98f);
  EXPECT_EQ(face->pixels.pixel(0, 0)[3], 0);
}

TEST_F(PhotoFaceTest, APictureThatCannotBeUsedLeavesTheFaceWornAndKeptAsItWas) {
  FaceEngine e(dir.path());
  ASSERT_TRUE(writePng(filled(64, 64, kCyan), dir / "before.png"));
  ASSERT_TRUE(e.faces().wear(dir / "before.png").worn());
  auto before = e.faces().worn();
  const std::string kept = test::readFile(dir / PhotoFace::kStoredFile);

  test::writeFile(dir / "letter.png", "Dear doll,\nthis is not a picture.\n");
  // A header claiming 50000 x 50000 pixels, in a file of a few dozen bytes.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xc3\x50\0\0\xc3\x50\x08\x06\0\0\0", 29);
  // The header above needs its explicit length of 29, as it holds zero bytes that would end a C
  // string. With the 64 zeros the file has 93 bytes and no pixel data, so its dimensions must be
  // judged from the header, before any decoding.
  test::writeFile(dir / "huge.png", huge + std::string(64, '\0'));
  // More bytes than any face needs (sparse: it costs no disk).
  test::writeFile(dir / "big.jpg", "\xff\xd8\xff");
  // Only the first three bytes look like a JPEG, and the file ends one byte past the limit, so the
  // length must be judged before the content.
  std::filesystem::resize_file(dir / "big.jpg", PhotoFace::kLimits.maxBytes + 1);
  std::filesystem::create_directory(dir / "album.jpg");
  // Opening a pipe for reading normally blocks until something opens it to write, so code that did
  // not look at the kind of file first would hang here.
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0600), 0);

  struct Case {
    const char* file;
    PictureProblem problem;
  };
  for (const Case& c : {Case{"letter.png", PictureProblem::NotAPicture}, Case{"huge.png", PictureProblem::TooManyPixels},
                        Case{"big.jpg", PictureProblem::TooLarge}, Case{"gone.png", PictureProblem::Missing},
                        Case{"album.jpg", PictureProblem::NotAFile}, Case{"pipe.png", PictureProblem::NotAFile}}) {
    SCOPED_TRACE(c.file);
    int changes = 0;
    // The listener refers to `changes`, which lives for one pass of the loop, so it is removed
    // before the pass ends.
    auto id = e.faces().changed.add([&] { ++changes; });
    FaceOutcome outcome = e.faces().wear(dir / c.file);
    e.faces().changed.remove(id);
    EXPECT_EQ(outcome.problem, c.problem) << describe(outcome.problem);
    EXPECT_FALSE(outcome.worn());
    EXPECT_EQ(changes, 0);
    // The face worn, the stored name and the bytes on disk are checked apart, as one could change
    // without the others.
    EXPECT_EQ(e.faces().worn(), before);
    EXPECT_EQ(PlayerPersistentData::Face(), "before.png");
    EXPECT_EQ(test::readFile(dir / PhotoFace::kStoredFile), kept);
  }
}

TEST_F(PhotoFaceTest, TakingTheFaceOffForgetsItForGood) {
  ASSERT_TRUE(writePng(filled(64, 64, kCyan), dir / "me.jpg.png"));
  {
    FaceEngine e(dir.path());
    ASSERT_TRUE(e.faces().wear(dir / "me.jpg.png").worn());
    int changes = 0;
    e.faces().changed.add([&] { ++changes; });
    e.faces().remove();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(e.faces().worn());
    EXPECT_EQ(e.faces().wornName(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / PhotoFace::kStoredFile));
    EXPECT_EQ(PlayerPersistentData::Face(), "");
  }
  FaceEngine again(dir.path());
  EXPECT_FALSE(again.faces().worn());
}

TEST_F(PhotoFaceTest, TheFacesFolderListsItsPicturesByNameAndNamesTheFaceMadeFromOne) {
  FaceEngine e(dir.path());
  std::filesystem::path faces = e.faces().facesFolder();
  ASSERT_EQ(faces, dir / PhotoFace::kFolder);
  ASSERT_TRUE(std::filesystem::is_directory(faces));
  // b is written before a, so the order expected below cannot come from the order of creation.
  ASSERT_TRUE(writePng(filled(40, 40, kCyan), faces / "b.JPG"));  // a PNG named as a JPEG still reads
  ASSERT_TRUE(writePng(filled(40, 40, kMagenta), faces / "a.png"));
  test::writeFile(faces / "notes.txt", "not listed");
  std::filesystem::create_directory(faces / "old.png");
  auto pictures = e.faces().pictures();
  // Four entries were made and two are listed: notes.txt is no picture, and old.png is a folder
  // despite its name.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].filename(), "a.png");
  EXPECT_EQ(pictures[1].filename(), "b.JPG");
  ASSERT_TRUE(e.faces().wear(pictures[1]).worn());
  EXPECT_EQ(PlayerPersistentData::Face(), "faces/b.JPG");
  // Starts as something other than None, so the check below passes only if preview() sets it.
  PictureProblem problem = PictureProblem::Damaged;
  auto preview = e.faces().preview(pictures[0], &problem);
  EXPECT_EQ(problem, PictureProblem::None);
  ASSERT_TRUE(preview);
  EXPECT_EQ(e.faces().preview(pictures[0]), preview) << "read once while the file stays the same";
  EXPECT_EQ(PlayerPersistentData::Face(), "faces/b.JPG") << "a preview wears nothing";
}

}  // namespace
}  // namespace tumble
