/*
 * Checks which language a shop item's and a level's name is shown in. The stored "lang" choice and
 * an overridden system language go in, and displayName picks among the English name, the Chinese
 * name and the list of local names.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/LevelEntry.h"

namespace tumble::test {
namespace {

TEST(DisplayNameTest, ChineseWhileLangIsZhElseThePacksLanguageWhereTheCatalogueHasItElseEnglish) {
  struct Case {
    const char* lang;
    const char* system;
    const char* item;
    const char* level;
  };
  // "ru" has a local name on the bicycle but none on the level, so the same settings give a
  // Russian item beside an English level.
  for (Case c : {Case{"zh", "de", "自行车", "训练场"}, {"en", "de", "Fahrrad", "Übungsplatz"}, {"en", "ru", "Велосипед", "Training Ground"},
                 {"en", "fr", "Bicycle", "Training Ground"}, {"", "it", "Bicicletta", "Training Ground"}}) {
    Engine engine;
    engine.resources().setContentRoot(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content");
    // An empty lang leaves the key unset, which stands for a player who has not chosen a language.
    if (*c.lang) Prefs::shared().setString("lang", c.lang);
    SystemInfo::shared().overrideLanguage(c.system);
    InstantiateObject bicycle;
    bicycle.itemName = "Bicycle";
    bicycle.itemNameZH = "自行车";
    bicycle.localNames = {{"de", "Fahrrad"}, {"ru", "Велосипед"}, {"it", "Bicicletta"}};
    LevelEntry level{0, 0, "Training Ground", "训练场", "level0", {{"de", "Übungsplatz"}}};
    EXPECT_EQ(displayName(bicycle), c.item) << c.lang << " " << c.system;
    EXPECT_EQ(displayName(level), c.level) << c.lang << " " << c.system;
  }
}

}  // namespace
}  // namespace tumble::test
