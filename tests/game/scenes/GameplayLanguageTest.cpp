// A first run straight into the gameplay scene (`tumble play` on a fresh data folder): no "lang" is
// stored yet, so the channel's language is stored before the screens are built, and every text the
// builders and the HUD read comes from that language's pack, not from the device's language.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/LanguagePack.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

struct ChannelCase {
  const char* name;
  bool storeBuild;  // else the desktop's test mode, which counts as channel "none"
  const char* channel;
  const char* lang;
};

TEST(GameplayLanguage, AFreshStorePlaysInItsChannelsLanguageOnAnEnglishDevice) {
  const ChannelCase cases[] = {
      {"test mode", false, "", "zh"},
      {"store build overseas", true, "overseas", "en"},
      {"store build xiaomi", true, "xiaomi", "zh"},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld w(0, 1, [&c] {
      SystemInfo::shared().overrideLanguage("en");
      if (!c.storeBuild) return;
      DesktopHostOptions options;
      options.noTestMode = true;
      options.channel = c.channel;
      HostActivity::install(std::make_unique<DesktopHost>(options));
    });
    EXPECT_EQ(Prefs::shared().getString("lang", ""), c.lang);
    std::shared_ptr<const LanguagePack> pack = recordedLangpack();
    ASSERT_TRUE(pack) << "the builders have read texts";
    EXPECT_EQ(pack->code(), c.lang) << "the screens' pack is the stored language's";
  }
}

}  // namespace
}  // namespace tumble::test
