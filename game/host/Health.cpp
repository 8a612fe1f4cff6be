#include "game/host/Health.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/host/Constant.h"

namespace tumble {

bool Health::showsAdvisory(std::string_view channel) {
  return channel != "none" && channel != "overseas" && channel != "hwedu";
}

void Health::installStartupHook(Engine& engine) {
  engine.scenes().addStartHook([&engine] {
    if (engine.scenes().active().name() != kScene) engine.scenes().load(kScene);
  });
}

void Health::start() {
  std::string channel = Constant::getChannel();
  // Every start writes the language afresh from the channel (a toggle in the menu lasts one run),
  // before this scene or any after it reads a text, so the start's language pack follows it too.
  if (startLanguage) startLanguage(channel);
  const LanguagePack& pack = selectedLangpack();
  for (auto& [label, key] : texts)
    if (label) label->setText(pack.text(key));
  if (showsAdvisory(channel)) {
    if (health) health->setActive(true);
    invoke(&Health::loadMenu, kAdvisorySeconds);
  } else {
    if (health) health->setActive(false);
    loadMenu();
  }
}

void Health::loadMenu() { Engine::current().scenes().load(kNextScene); }

}  // namespace tumble
