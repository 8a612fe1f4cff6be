#pragma once
// The in-game screens' fixed captions, filled from the language pack by key when the HUD starts.
// The score and best captions get ":" after the text. Besides the named captions, `captions` holds
// the screens' other texts by key (the end screen's own menu button, the pause title, ...).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class LanguagePack;

class IngameMultilang : public Behaviour {
 public:
  Ref<Label> lbScore, lbBest, lbDismount, lbReady, lbReset, lbClearProp, lbPause, lbToMenu, lbResume, lbComplete,
      lbcoins, lbVehicle, lbKit;
  Ref<Label> lbdamage, lbair, lbflip, lbbone, lbvehicle, lbdis, lbagain, lbtolevel, lbeject, lbusekit, lbDoll,
      lbProps, lbPose;

  struct Caption {
    Ref<Label> label;
    std::string key;
    /// Put before the pack's text ("> " on a button's video line).
    std::string before;
  };
  std::vector<Caption> captions;
  /// Adds a caption filled by `key`.
  void add(Label* label, std::string key, std::string before = {}) {
    captions.push_back({label, std::move(key), std::move(before)});
  }

  void ChangeLanguage(const LanguagePack& langpack);
};

}  // namespace tumble
