/*
 * Builds the two covers that hide the screen while something loads, each under a UI root of its
 * own with its own draw order. Each builder makes a hidden full-screen group, fills it with a
 * backdrop, a caption and a bar, and then gives the component on the root pointers to the parts it
 * drives. ensureLoadingCovers is the way in and builds only the cover that it cannot find.
 */
#include "game/scenes/LoadingCovers.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/data/Catalogue.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HudWidgets.h"
#include "game/data/LanguagePack.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/LevelPicture.h"
#include "game/ui/LoadUIAsync.h"
#include "game/ui/LoadingAnimation.h"
#include "game/ui/LoadingShow.h"

namespace tumble {

using namespace hud;

namespace {

constexpr float kBarHeight = 26;

/// A full-screen backdrop that also keeps taps off the screen being left.
void backdrop(Transform& parent) {
  // This replaces the dimmer's whole colour, alpha included, so how solid the backdrop is depends
  // on kDark and not on the 1.0 passed in.
  dimmer(parent, 1.0f).getComponent<UISprite>()->color = kDark;
}

/// The cover's "Loading" with its running dots.
void coverCaption(Transform& cover, Vec2 at, int size) {
  // The text comes from the language pack selected at the time the cover is built.
  Label& caption = text(cover, "Caption", selectedLangpack().text("enteringscene"), at, size, kInk);
  caption.object().addComponent<LoadingAnimation>().loadingText = &caption;
}

void buildLoaderCover() {
  SceneObject& root = SceneObject::create("LoadUIAsync");
  root.addComponent<UIRoot>().order = kLoadUIAsyncOrder;
  LoadUIAsync& loader = root.addComponent<LoadUIAsync>();
  // Only the mask is hidden. The root stays active, and with it the loader component that holds
  // the pointer to the mask.
  SceneObject& mask = hidden(group("Mask", root.transform()));
  backdrop(mask.transform());
  coverCaption(mask.transform(), {0, 60}, 44);
  SceneObject& track = node("Track", mask.transform(), {0, -20});
  // The track is 12 units larger than the bar both ways, which leaves a rim of 6 around a full
  // bar.
  panel(track, "hud_track", {static_cast<float>(LoadUIAsync::kBarWidth) + 12, kBarHeight + 12});
  // The node sits at the left end of the track and the fill's pivot is its own left edge, so a
  // growing width extends the bar to the right only. With a centred pivot it would spread both
  // ways.
  SceneObject& bar = node("Bar", track.transform(), {-static_cast<float>(LoadUIAsync::kBarWidth) / 2, 0});
  UISprite& fill = panel(bar, "hud_bar_fill", {0, kBarHeight});
  fill.pivot = {0, 0.5f};
  loader.mask = &mask;
  loader.sprProg = &fill;
}

// The picture makers are stored as functions, so no picture is made here. Each holds the catalogue
// together with a reference to a level inside it, and that reference is valid only as long as the
// catalogue's levels stay in place. Levels with a negative price are passed over, and without a
// loaded catalogue the list stays empty.
void buildSceneChangeCover() {
  SceneObject& root = SceneObject::create("LoadingShow");
  root.addComponent<UIRoot>().order = kLoadingShowOrder;
  LoadingShow& show = root.addComponent<LoadingShow>();
  SceneObject& cover = hidden(group("Cover", root.transform()));
  backdrop(cover.transform());
  SceneObject& frame = node("Frame", cover.transform(), {0, 40});
  // The frame is 28 units larger than the picture, a border of 14 on each side.
  panel(frame, "ui_panel", {kLevelPictureWidth * 1.5f + 28, kLevelPictureHeight * 1.5f + 28});
  UIImage& picture = node("Picture", frame.transform()).addComponent<UIImage>();
  picture.size = {kLevelPictureWidth * 1.5f, kLevelPictureHeight * 1.5f};
  coverCaption(cover.transform(), {0, -200}, 36);
  SceneObject& sliderObject = node("Progress", cover.transform(), {0, -250});
  UISlider& slider = sliderObject.addComponent<UISlider>();
  slider.size = {600, kBarHeight};
  panel(node("Track", sliderObject.transform()), "hud_track", {612, kBarHeight + 12});
  UISprite& fill = panel(node("Fill", sliderObject.transform()), "hud_bar_fill", {600, kBarHeight});
  slider.fill = &fill;
  // The slider only displays progress; the player must not be able to drag it.
  slider.interactable = false;

  // The pictures are the levels' own, made when a cover first draws them.
  if (auto catalogue = loadedCatalogue())
    for (const LevelEntry& level : catalogue->levels)
      if (level.price >= 0)
        show.randomSprites.push_back([catalogue, &level] { return levelPicture(level, LevelItemUI::pictureName(level.levelID)); });
  show.objectToActivate = &cover;
  show.progressBar = &slider;
  show.imageToReplace = &picture;
}

}  // namespace

void ensureLoadingCovers() {
  Scenes& scenes = Engine::current().scenes();
  // The covers are checked separately, so a repeated call adds no second copy of one that is
  // found.
  if (!LoadUIAsync::instance()) buildLoaderCover();
  if (!scenes.findObjectOfType<LoadingShow>(true)) buildSceneChangeCover();
}

}  // namespace tumble
