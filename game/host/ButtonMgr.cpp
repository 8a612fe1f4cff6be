#include "game/host/ButtonMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/UIImage.h"
#include "game/data/LanguagePack.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {
/// Overrides `image` with the age's picture; a missing picture leaves the image as it is.
void showAgePicture(UIImage* image, int age) {
  if (!image) return;
  std::string name = ButtonMgr::kAgePicturePrefix + std::to_string(age);
  if (auto sprite = Engine::current().service<Renderer>().sprites().get(name)) image->setOverrideSprite(sprite);
}
}  // namespace

// Works from its arguments alone, so the host is asked beforehand in start(). A value outside the
// listed roles falls through to false and stays hidden.
bool ButtonMgr::shownFor(BTN name, const std::string& channel, bool reward, int age) {
  switch (name) {
    case BTN::REWARD: return reward;
    case BTN::MOREGAME: return channel == "oppo";
    case BTN::YINSI: return channel != "none" && channel != "overseas";
    case BTN::KEFU: return channel == "oppo" || channel == "vivo" || channel == "hwedu";
    case BTN::EXIT: return true;
    case BTN::AGE: return channel != "overseas";
    case BTN::LANG: return channel == "hw";
    // With channel hw, age 12 shows the button and age 18 hides it.
    case BTN::AgeBt: return (channel == "hwiaa" || channel == "hw") && age != 18;
  }
  return false;
}

void ButtonMgr::start() {
  // Hidden first, so the early return below needs no cleanup.
  object().setActive(false);
  // A row of channel buttons closes up over the ones a build does not show.
  if (SceneObject* parent = object().parent())
    if (Grid* row = parent->getComponent<Grid>()) row->repositionNow = true;
  // Each rule asks the host only what it needs, as the store build's buttons do.
  bool ages = name == BTN::AGE || name == BTN::AgeBt;
  std::string channel = name == BTN::REWARD || name == BTN::EXIT ? std::string() : Constant::getChannel();
  bool reward = name == BTN::REWARD && Constant::getReward();
  int age = ages ? Constant::getAge() : 0;
  if (!shownFor(name, channel, reward, age)) return;
  if (name == BTN::AGE) showAgeBadge(age);
  if (name == BTN::AgeBt) showAgePicture(getComponent<UIImage>(), age);
  object().setActive(true);
}

void ButtonMgr::showAgeBadge(int age) {
  SceneObject* img = object().find("img");
  SceneObject* text = object().find("Text");
  // An age of 18 keeps the text and hides the picture; 12 hides the text and puts My/Textrues/12
  // on the image.
  if (age > 17) {
    if (img) img->setActive(false);
    return;
  }
  if (text) text->setActive(false);
  if (img) showAgePicture(img->getComponent<UIImage>(), age);
}

void ButtonMgr::kefu() { Constant::showTip(selectedLangpack().text(kKefuTipKey) + kefuAccount); }
void ButtonMgr::ClickAge() { Constant::clickAge(); }
void ButtonMgr::exit() { Constant::exit(); }
void ButtonMgr::clickYS() { Constant::clickYS(); }
void ButtonMgr::more() { Constant::moreGame(); }
void ButtonMgr::changeLang() {
  if (toggleLanguage) toggleLanguage();
}
void ButtonMgr::clickReward() {
  // The video gives nothing; after it the tip says so, not to leave the player waiting for a prize.
  Constant::openVideo([] {
    logLine(kRewardLog);
    Constant::showTip(selectedLangpack().text(kNoPrizeKey));
  });
}

}  // namespace tumble
