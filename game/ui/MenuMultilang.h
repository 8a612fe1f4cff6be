#pragma once
// The main menu's fixed captions, filled from the language pack when the menu starts: by the
// Chinese keys ("点击开始", ...) from the Chinese pack (its common key where it lacks one), else by
// the common keys ("taptostart", ...).
// `lbkit` takes the prop word and `lbprop` the kit word, so the scene puts `lbkit` on the props
// tab and `lbprop` on the kits tab.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class LanguagePack;

class MenuMultilang : public Behaviour {
 public:
  Ref<Label> lbtap, lbshopcoin, lbtitledaily, lbtitleachie, lbearnedachie, lbtitleselectmap, lbchar, lbveh, lbkit,
      lbprop;

  void ChangeLanguage(const LanguagePack& langpack);
};

}  // namespace tumble
