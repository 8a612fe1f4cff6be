/*
 * Writes the pack's texts into the HUD's labels in one pass. Each call overwrites them all, so it
 * can run again with another pack, and labels the scene leaves unset are skipped.
 */
#include "game/ui/IngameMultilang.h"

#include <utility>

#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"

namespace tumble {

void IngameMultilang::ChangeLanguage(const LanguagePack& langpack) {
  // The table points at the Ref members, so each is tested for null below. Mind the case:
  // lbVehicle takes "vehicle", lbvehicle takes "vehiclebreakingscore".
  const std::pair<Ref<Label>*, const char*> byKey[] = {
      {&lbDismount, "dismount"}, {&lbReady, "ready"},       {&lbReset, "reset"},
      {&lbClearProp, "clearprop"}, {&lbPause, "pause"},     {&lbToMenu, "tomenu"},
      {&lbResume, "resume"},     {&lbComplete, "dismountcomplete"}, {&lbcoins, "coinearned"},
      {&lbVehicle, "vehicle"},   {&lbKit, "kit"},           {&lbdamage, "damagescore"},
      {&lbair, "airtimescore"},  {&lbflip, "flipscore"},    {&lbbone, "bonebreakingscore"},
      {&lbvehicle, "vehiclebreakingscore"}, {&lbdis, "dismemberscore"}, {&lbagain, "again"},
      {&lbtolevel, "tolevels"},  {&lbeject, "eject"},       {&lbusekit, "usekit"},
      {&lbDoll, "doll"},         {&lbProps, "prop"},        {&lbPose, "nextpose"}};
  for (auto& [label, key] : byKey)
    if (*label) (*label)->setText(langpack.text(key));
  for (Caption& c : captions)
    if (c.label) c.label->setText(c.before + langpack.text(c.key));
  // "Score:" in English, "得分：" in Chinese: the pack writes the sign.
  if (lbScore) lbScore->setText(langpack.format("labelcolon", {langpack.text("score")}));
  // The word is looked up first and then put into the pack's own pattern.
  if (lbBest) lbBest->setText(langpack.format("labelcolon", {langpack.text("best")}));
}

}  // namespace tumble
