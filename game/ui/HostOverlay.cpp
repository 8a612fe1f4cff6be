/*
 * Builds the video screen and the toast from code and then drives both from one host. awake claims
 * the singleton, builds the two panels hidden and registers a toast handler with the desktop host;
 * update polls that host each frame for the video's state and counts down the toast. With a host
 * of another kind host() is null, so the video screen stays hidden and toasts come up only through
 * a direct call to showToast.
 */
#include "game/ui/HostOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/LocalizationText.h"

namespace tumble {

namespace {

// Above every screen, the coin counter included.
constexpr int kOverlayOrder = 1000;

/// A text at `at`; with a `key`, the text table's text of it in the current language.
Label& caption(Transform& parent, const char* name, const char* key, Vec2 at, int size, Color color) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0});
  Label& l = o.addComponent<Label>();
  // Without a key no LocalizationText is added, leaving the text to the code that sets it, as for
  // the countdown and the toast.
  if (key) o.addComponent<LocalizationText>().key = key;
  l.fontSize = size;
  l.color = color;
  l.alignment = TextAlign::Center;
  return l;
}

void build(HostOverlay& overlay) {
  Transform& root = overlay.transform();
  SceneObject& video = SceneObject::create("Video", &root);
  video.addComponent<Widget>().stretch();
  video.addComponent<UICollider>();  // the game under the video takes no taps
  // A sibling of the texts, not their parent: a widget's colour tints everything under it.
  UISprite& dim = SceneObject::create("Dim", &video.transform()).addComponent<UISprite>();
  dim.setSprite("ui_bar");
  dim.color = Color::fromHex("#05070bee");
  dim.stretch();
  caption(video.transform(), "Title", "rewardedvideo", {0, 90}, 44, Color::fromHex("#ffd24a"));
  overlay.videoCountdown = &caption(video.transform(), "Countdown", nullptr, {0, 10}, 34, Color::white());
  SceneObject& skip = SceneObject::create("Skip", &video.transform());
  skip.transform().setLocalPosition({0, -100, 0});
  UISprite& skipBg = skip.addComponent<UISprite>();
  skipBg.setSprite("ui_button_off");
  skipBg.type = SpriteType::Sliced;
  skipBg.size = {220, 64};
  skip.addComponent<UICollider>();
  // The click handler holds a Ref and tests it, so a click after the overlay's end does nothing.
  Ref<HostOverlay> self(&overlay);
  skip.addComponent<Button>().onClick.add([self] {
    if (self)
      if (DesktopHost* h = dynamic_cast<DesktopHost*>(&HostActivity::shared())) h->skipVideo();
  });
  caption(skip.transform(), "Caption", "skipvideo", {0, 0}, 24, Color::white());
  // Starts hidden; update shows it once the host reports a playing video.
  video.setActive(false);
  overlay.video = &video;

  SceneObject& toast = SceneObject::create("Toast", &root);
  UISprite& toastBg = toast.addComponent<UISprite>();
  toastBg.setSprite("ui_panel");
  toastBg.type = SpriteType::Sliced;
  toastBg.size = {640, 64};
  toastBg.color = Color{1, 1, 1, 0.92f};
  toastBg.anchorTo({0.5f, 0}, {0, 150});
  overlay.toastText = &caption(toast.transform(), "Text", nullptr, {0, 0}, 26, Color::white());
  toast.setActive(false);
  overlay.toast = &toast;
}

}  // namespace

HostOverlay* HostOverlay::instance() { return Singleton<HostOverlay>::get(); }

HostOverlay& HostOverlay::ensure() {
  if (HostOverlay* o = instance()) return *o;
  SceneObject& object = SceneObject::create("HostOverlay");
  object.addComponent<UIRoot>().order = kOverlayOrder;
  return object.addComponent<HostOverlay>();
}

void HostOverlay::awake() {
  // A second overlay fails the claim and stops here: it builds no panels and leaves the host's
  // handler to the first.
  if (!Singleton<HostOverlay>::claim(this, SingletonLife::Persistent)) return;
  build(*this);
  if (DesktopHost* h = host()) {
    Ref<HostOverlay> self(this);
    h->setToastHandler([self](const std::string& text) {
      if (self) self->showToast(text);
    });
  }
}

void HostOverlay::onDestroy() {
  // A duplicate that lost the claim must not take away the handler that the living overlay
  // registered.
  if (instance() != this) return;
  if (DesktopHost* h = host()) h->setToastHandler(nullptr);
  Singleton<HostOverlay>::release(this);
}

DesktopHost* HostOverlay::host() const { return dynamic_cast<DesktopHost*>(&HostActivity::shared()); }

// There is no queue: a new tip replaces the text on screen and starts the full 2.5 seconds again.
void HostOverlay::showToast(const std::string& text) {
  if (toastText) toastText->setText(text);
  if (toast) toast->setActive(true);
  toastLeft_ = kToastSeconds;
}

void HostOverlay::update() {
  DesktopHost* h = host();
  bool playing = h && h->videoPlaying();
  if (video) video->setActive(playing);
  if (playing && videoCountdown) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once no time is left.
    int seconds = static_cast<int>(std::ceil(h->videoSecondsLeft()));
    const std::string* format = LocalizationManager::GetInstance().GetValue("rewardin");
    videoCountdown->setText(fillPlaceholders(format ? *format : "{0}", {std::to_string(seconds)}));
  }
  if (toastLeft_ > 0) {
    // Unscaled time lets the tip run out in real seconds, also while the game's time scale is
    // slowed or zero.
    toastLeft_ -= Engine::current().time().unscaledDeltaTime;
    if (toastLeft_ <= 0 && toast) toast->setActive(false);
  }
}

}  // namespace tumble
