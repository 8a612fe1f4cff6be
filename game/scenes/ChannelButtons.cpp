/*
 * Fills two of the menu's slots: a grid row of channel buttons, and the language slot with the
 * music switch and the language toggle. The button builders end in channelButton, which puts a
 * ButtonMgr with its role beside a Button that calls one of its methods. Pill captions are handed
 * to the menu as pairs of label and language key, so no text for them is written here. The age
 * pictures are drawn before any button is built.
 */
#include "game/scenes/ChannelButtons.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UISprite.h"
#include "game/data/ChannelSettings.h"
#include "game/host/AgePictures.h"
#include "game/host/ButtonMgr.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/ButtonScaleEff.h"
#include "game/ui/MenuUIController.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/MusicManager.h"

namespace tumble {

using namespace hud;

namespace {

constexpr Vec2 kPill{148, 50};
constexpr Vec2 kBadge{64, 64};
// A pill is 148 wide, so neighbours in the row stand 10 apart.
constexpr float kPitch = 158;

/// The customer-service account of this build, from the content's channel settings.
std::string kefuAccount() {
  // Problems are only logged; without readable settings the account is an empty string and the
  // menu is still built.
  ContentProblems problems;
  auto settings = readChannelSettings(Engine::current().resources().contentRoot(), problems);
  for (const ContentProblem& p : problems) logLine(p.text());
  return settings ? settings->kefuAccount : std::string();
}

ButtonMgr& channelButton(SceneObject& o, BTN name, void (ButtonMgr::*action)()) {
  ButtonMgr& mgr = o.addComponent<ButtonMgr>();
  mgr.name = name;
  // The click keeps a Ref and tests it, so a tap that outlives the component does nothing.
  Ref<ButtonMgr> m(&mgr);
  o.addComponent<Button>().onClick.add([m, action] {
    if (m) (m.get()->*action)();
  });
  return mgr;
}

/// A pill with a caption from the language pack.
ButtonMgr& pill(Transform& row, const char* name, BTN role, void (ButtonMgr::*action)(), const char* key,
                const ButtonLook& look, MenuUIController& menu) {
  SceneObject& o = node(name, row);
  panel(o, look.sprite, kPill);
  // The label starts empty; the pair added to the menu's captions is what ties it to its key.
  Label& caption = text(o.transform(), "Caption", "", {0, 2}, 22);
  menu.captions.emplace_back(&caption, key);
  return channelButton(o, role, action);
}

/// The age-rating badge: the age's picture on "img" below 18, the "Text" above.
void ageBadge(Transform& row) {
  SceneObject& o = node("AGE", row);
  panel(o, "ui_panel", kBadge);
  // No sprite is set on this image, unlike ageButton, whose image starts as the panel picture.
  UIImage& img = node("img", o.transform()).addComponent<UIImage>();
  img.size = kBadge;
  text(o.transform(), "Text", "18+", {0, 2}, 26, kGold);
  channelButton(o, BTN::AGE, &ButtonMgr::ClickAge);
}

/// The age-rating button: its own image shows the age's picture.
void ageButton(Transform& row) {
  SceneObject& o = node("AgeBt", row);
  UIImage& img = o.addComponent<UIImage>();
  img.setSprite("ui_panel");
  img.type = SpriteType::Sliced;
  img.size = kBadge;
  channelButton(o, BTN::AgeBt, &ButtonMgr::ClickAge);
}

/// A round switch of two looks, "on" and "off"; each look's tap stores the other value.
void musicSwitch(Transform& spot) {
  SceneObject& o = node("MusicSwitch", spot);
  MusicManager& music = o.addComponent<MusicManager>();
  Ref<MusicManager> m(&music);
  // Builds one look: the base circle, the note at depth 1 and, where asked, the slash at depth 2
  // above both. The last argument is the value a tap stores, not the state the look stands for.
  auto look = [&](const char* name, const char* base, bool slashed, int stores) -> SceneObject& {
    SceneObject& l = node(name, o.transform());
    UISprite& circle = l.addComponent<UISprite>();
    circle.setSprite(base);
    circle.size = {84, 84};
    UISprite& note = node("Note", l.transform(), {-2, 0}).addComponent<UISprite>();
    note.setSprite("music_note");
    note.sizeToPicture();
    note.depth = 1;
    if (slashed) {
      SceneObject& s = node("Slash", l.transform());
      s.transform().setLocalEulerAngles({0, 0, 45});
      UISprite& slash = s.addComponent<UISprite>();
      slash.setSprite("music_slash");
      slash.sizeToPicture();
      slash.depth = 2;
    }
    l.addComponent<Button>().onClick.add([m, stores] {
      if (m) m->setMusic(stores);
    });
    return l;
  };
  // The "on" look stores 0 and the "off" look stores 1, so each tap leads to the other state.
  // Swapping the two numbers would make taps store the state already shown.
  music.music_on = &look("music_on", "music_base_on", false, 0);
  music.music_off = &hidden(look("music_off", "music_base_off", true, 1));
}

}  // namespace

void addChannelButtons(MenuUIController& menu) {
  drawAgePictures(Engine::current().service<Renderer>().sprites());

  // A row from its spot; the buttons a build does not show take no place in it.
  SceneObject& row = node("ChannelButtons", menu.slot(MenuSlot::ChannelButtons));
  Grid& grid = row.addComponent<Grid>();
  grid.cellWidth = kPitch;
  grid.cellHeight = kBadge.y;
  Transform& c = row.transform();
  ButtonMgr& reward = pill(c, "REWARD", BTN::REWARD, &ButtonMgr::clickReward, "freereward", kGreen, menu);
  // The free reward pulses to draw the eye, gently enough to stay clear of its neighbours.
  ButtonScaleEff& pulse = reward.object().addComponent<ButtonScaleEff>();
  // At 1.12 the pill reaches 74 * 1.12 = 82.9 from its centre, and the next pill's edge is 158 -
  // 74 = 84 away. Above about 1.13 the two would overlap.
  pulse.scaleEndValue = 1.12f;
  pulse.animator = &reward.object().addComponent<Animator>();
  pill(c, "MOREGAME", BTN::MOREGAME, &ButtonMgr::more, "moregames", kOrange, menu);
  pill(c, "YINSI", BTN::YINSI, &ButtonMgr::clickYS, "privacy", kBlue, menu);
  // pill returns its ButtonMgr so that extra fields can be set on it; the settings file is read
  // here, while the menu is being built.
  pill(c, "KEFU", BTN::KEFU, &ButtonMgr::kefu, "customerservice", kBlue, menu).kefuAccount = kefuAccount();
  pill(c, "EXIT", BTN::EXIT, &ButtonMgr::exit, "exitgame", kGrey, menu);
  ageBadge(c);
  ageButton(c);

  Transform& spot = menu.slot(MenuSlot::Language);
  musicSwitch(spot);
  // Both circles are 84 wide, so standing 100 to the left leaves 16 between the toggle and the
  // music switch.
  SceneObject& lang = node("LANG", spot, {-100, 0});
  UISprite& round = lang.addComponent<UISprite>();
  round.setSprite("music_base_on");
  round.size = {84, 84};
  text(lang.transform(), "Caption", std::string(LocalizationManager::toggleCaption), {0, 2}, 24).depth = 1;
  channelButton(lang, BTN::LANG, &ButtonMgr::changeLang).toggleLanguage = &LocalizationManager::changeLang;
}

}  // namespace tumble
