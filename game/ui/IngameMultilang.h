#pragma once
// The in-game screens' fixed captions, filled from the language pack by key when the HUD starts.
// The score and best captions get ":" after the text.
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

  void ChangeLanguage(const LanguagePack& langpack);
};

}  // namespace tumble
