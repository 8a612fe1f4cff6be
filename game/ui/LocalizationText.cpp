/*
 * Looks the key up again every frame, so a change of either language or key shows without any
 * notification.
 */
#include "game/ui/LocalizationText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/data/TextTable.h"
#include "game/ui/LocalizationManager.h"

namespace tumble {

void LocalizationText::start() { apply(); }

void LocalizationText::update() { apply(); }

void LocalizationText::apply() {
  UIText* shown = object().getComponent<UIText>();
  if (!shown) return;
  const std::string* value = LocalizationManager::GetInstance().GetValue(key);
  if (!value) {
    logLine("LocalizationText: the text table has no key \"" + key + "\"");
    return;
  }
  std::string text = TextTable::lineBreaks(*value);
  // Compared after the line breaks are put in, so an unchanged text is not set again each frame.
  if (text != shown->text()) shown->setText(std::move(text));
}

}  // namespace tumble
