// The menu shop's faces: "No face" and the pictures of the faces/ folder, the worn one marked; a
// tap wears a picture, "No face" takes it off again, and a picture that makes no face changes
// nothing.
#include <gtest/gtest.h>

#include "../../engine/platform/TempDir.h"
#include "MenuWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureFile.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/ui/FaceCard.h"
#include "game/ui/FacePicture.h"
#include "game/ui/FaceShopUI.h"
#include "game/ui/MenuShopUI.h"

namespace tumble::test {
namespace {

struct FaceShopTest : ::testing::Test {
  TempDir dir;
  MenuWorld world;
  FaceShopUI* faces = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Prefs::shared().open(dir.path()));
    std::filesystem::path folder = PhotoFace::current().facesFolder();
    Image img(50, 50);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    ASSERT_TRUE(writePng(img, folder / "grandpa.png"));
    writeFile(folder / "shopping.jpg", "bread, milk\n");
    world.openMenu();
    faces = world.engine.scenes().findObjectOfType<FaceShopUI>(true);
    ASSERT_TRUE(faces && faces->shop);
    faces->ShowShopFaces();
    world.engine.runFrames(4);  // each card reads its picture in a frame of its own
  }
  std::vector<FaceCard*> cards() {
    std::vector<FaceCard*> out;
    for (auto& c : faces->shop->grid->object().children())
      if (auto* card = c->getComponent<FaceCard>()) out.push_back(card);
    return out;
  }
  std::vector<bool> marks() {
    std::vector<bool> out;
    for (FaceCard* c : cards()) out.push_back(c->wearing->activeSelf());
    return out;
  }
};

TEST_F(FaceShopTest, TheFacesAreListedAfterNoFaceAndATapWearsOneOrTakesItOff) {
  ASSERT_EQ(cards().size(), 3u);
  EXPECT_EQ(cards()[0]->labelName->text(), selectedLangpack().text("noface"));
  EXPECT_EQ(cards()[1]->labelName->text(), "grandpa");
  EXPECT_EQ(cards()[2]->labelName->text(), "shopping");
  EXPECT_TRUE(faces->hint->object().activeSelf());
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false})) << "no face is worn";

  cards()[1]->clickItem();
  EXPECT_TRUE(PhotoFace::current().worn());
  EXPECT_EQ(PlayerPersistentData::Face(), "faces/grandpa.png");
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));

  cards()[2]->clickItem();  // words, not a picture
  EXPECT_EQ(PlayerPersistentData::Face(), "faces/grandpa.png");
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));

  cards()[0]->clickItem();
  EXPECT_FALSE(PhotoFace::current().worn());
  EXPECT_EQ(PlayerPersistentData::Face(), "");
  EXPECT_FALSE(std::filesystem::exists(dir / PhotoFace::kStoredFile));
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));

  faces->shop->ShowShopChar();
  world.engine.runFrames(1);
  EXPECT_TRUE(cards().empty());
  EXPECT_FALSE(faces->hint->object().activeSelf()) << "the hint goes with the faces";
}

// A face given with --face (or dropped on the window) is none of the folder's pictures: it gets a
// card of its own after "No face", marked as worn, until another face replaces it.
TEST_F(FaceShopTest, AFaceWornFromElsewhereHasItsOwnCardMarkedAsWorn) {
  Image img(40, 40);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  ASSERT_TRUE(writePng(img, dir / "cat.png"));
  ASSERT_TRUE(PhotoFace::current().wear(dir / "cat.png").worn());
  faces->ShowShopFaces();
  world.engine.runFrames(4);
  ASSERT_EQ(cards().size(), 4u);
  EXPECT_EQ(cards()[1]->labelName->text(), "cat");
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false})) << "the face worn is marked";
  EXPECT_TRUE(cards()[1]->picture->face) << "its card shows the face";
  cards()[1]->clickItem();
  EXPECT_EQ(PlayerPersistentData::Face(), "cat.png") << "tapped, it stays on";

  cards()[2]->clickItem();  // grandpa
  EXPECT_EQ(PlayerPersistentData::Face(), "faces/grandpa.png");
  EXPECT_FALSE(cards()[1]->object().activeSelf()) << "the face it showed is gone";
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false}));
}

}  // namespace
}  // namespace tumble::test
