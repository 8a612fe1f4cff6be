/*
 * Looks up the current doll's pose key on each late update and writes its translation to the label
 * on the same object.
 */
#include "game/ui/PoseName.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/core/GameRun.h"
#include "game/data/LanguagePack.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollAnima.h"

namespace tumble {

void PoseName::lateUpdate() {
  Label* label = getComponent<Label>();
  if (!label) return;
  Doll* doll = run ? run->currentDoll.get() : nullptr;
  const DollAnima* anima = doll ? doll->getComponent<DollAnima>() : nullptr;
  // The conditional yields a temporary string, which this const reference keeps alive until the
  // function ends.
  const std::string& key = anima ? anima->currentPoseName() : std::string();
  label->setText(key.empty() ? std::string() : selectedLangpack().text(key));
}

}  // namespace tumble
