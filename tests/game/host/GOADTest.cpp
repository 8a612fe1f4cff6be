/*
 * Checks how the ads configuration gets from a remote address into the preferences, and that
 * anything unusable leaves them untouched. Most fetch tests run against a loopback server: a
 * component gets its address, starts fetching on its first frame, and frames run until the fetch
 * is over. Values planted beforehand show whether anything was stored. The later tests need no
 * server: they hand text directly to the parser, or check the rewarded video and its stored daily
 * count.
 */
#include "game/host/GOAD.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LoopbackServer.h"
#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/host/Constant.h"

namespace tumble::test {
namespace {

// Writes every byte that is not alphanumeric as % and two hex digits, so braces, quotes and spaces
// survive in a query. '{' is 0x7B: the high half gives 7, the low half 11, which is 'B', so it
// becomes %7B.
std::string urlEncoded(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because isalnum is undefined for negative values and a negative `c >> 4` would index
  // before the table.
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

struct GOADTest : ::testing::Test {
  Engine engine;
  LoopbackServer server;
  Prefs& prefs = Prefs::shared();

  void SetUp() override {
    ASSERT_NE(server.port(), 0) << "the loopback server did not start";
    prefs.deleteAll();
    // What an earlier fetch left behind, so a fetch that stores nothing shows.
    prefs.setInt(prefkeys::OpenAdsOnAwake.name, 7);
    prefs.setFloat(prefkeys::TimeShowAds.name, 12.5f);
  }
  // An address whose answer is `body` itself, so a test can choose what the server sends.
  std::string served(std::string_view body) { return server.url("/text?body=" + urlEncoded(body)); }

  /// A controller that fetches `url` when it starts; frames run (with short pauses so the server
  /// gets its turn) until its fetch is over or `wallSeconds` have passed.
  GOAD& fetch(const std::string& url, double wallSeconds = 20) {
    GOAD& goad = SceneObject::create("GOAD").addComponent<GOAD>();
    // Has to be set before the first frame, as that is when the component starts and reads it.
    goad.getURL = url;
    engine.runFrames(1);
    // The limit uses the wall clock because the server answers in real time, however fast the
    // frames run. When it passes, the component is returned with its fetch still open.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (goad.fetching() && std::chrono::steady_clock::now() < deadline) {
      engine.runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return goad;
  }
  int openAds() { return prefs.getInt(prefkeys::OpenAdsOnAwake.name, 0); }
  float timeShow() { return prefs.getFloat(prefkeys::TimeShowAds.name, prefkeys::TimeShowAds.def); }
};

TEST_F(GOADTest, AConfigurationObjectIsStoredWithItsOnOpenCutToAnInteger) {
  LogCapture log;
  GOAD& goad = fetch(server.url("/ok"));
  EXPECT_FALSE(goad.fetching());
  // The served 1.9 loses its fraction and is stored as 1.
  EXPECT_EQ(openAds(), 1);
  EXPECT_FLOAT_EQ(timeShow(), 30.0f);
  EXPECT_TRUE(log.contains(R"(ads config: {"onopen": 1.9, "timeshow": 30})"));
}

TEST_F(GOADTest, AnEmptyObjectStoresZeroUnderBothKeys) {
  fetch(served("{}"));
  EXPECT_EQ(openAds(), 0);
  EXPECT_FLOAT_EQ(timeShow(), 0.0f);
  // timeShow() falls back to the key's default when nothing is stored, so the key itself is
  // checked as well.
  EXPECT_TRUE(prefs.hasKey(prefkeys::TimeShowAds.name));
}

TEST_F(GOADTest, FailedFetchesAndUnreadableBodiesLeaveTheStoredValuesAsTheyWere) {
  struct Case {
    const char* name;
    std::string url;
  };
  // The last case has a valid timeshow beside a string onopen, and still neither is stored: a
  // configuration is taken whole or not at all.
  const std::vector<Case> cases = {
      {"an empty body", served("")},
      {"an error status", server.url("/missing")},
      {"a body that is not JSON", served("onopen=1")},
      {"JSON that is not an object", served("[1, 30]")},
      {"a member of another type", served(R"({"onopen": "1", "timeshow": 30})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Silenced just around the fetch, so the expected error messages stay out of the test output.
    log::setStderr(false);
    fetch(c.url);
    log::setStderr(true);
    EXPECT_EQ(openAds(), 7);
    EXPECT_FLOAT_EQ(timeShow(), 12.5f);
  }
}

TEST_F(GOADTest, AServerThatNeverAnswersHoldsUpNoFrameAndStoresNothing) {
  GOAD& goad = SceneObject::create("GOAD").addComponent<GOAD>();
  goad.getURL = server.url("/silent");
  // The limit must be in place before the first frame starts the request, which is why this test
  // does not use fetch().
  goad.fetchLimits.totalTimeout = 0.3;
  const uint64_t before = Time::frameCount();
  log::setStderr(false);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  engine.runFrames(1);
  while (goad.fetching() && std::chrono::steady_clock::now() < deadline) {
    engine.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  log::setStderr(true);
  EXPECT_FALSE(goad.fetching()) << "the fetch gave up at its time limit";
  // With a pause of 2 ms after each frame, 0.3 s leaves room for up to about 150 frames, while a
  // fetch that blocked its frame would leave hardly any.
  EXPECT_GT(Time::frameCount() - before, 10u) << "frames ran on while the server kept silent";
  EXPECT_EQ(openAds(), 7);
  EXPECT_FLOAT_EQ(timeShow(), 12.5f);
}

TEST_F(GOADTest, LeavingTheSceneMidFetchCancelsTheRequest) {
  GOAD& goad = SceneObject::create("GOAD").addComponent<GOAD>();
  goad.getURL = server.url("/silent");
  // Gets the request under way, so that there is something to cancel.
  engine.runFrames(3);
  EXPECT_EQ(HttpClient::shared().pending(), 1u);
  destroy(goad.object());
  // The frames give the destruction and the cancelling time to take effect before the count is
  // read.
  engine.runFrames(2);
  EXPECT_EQ(HttpClient::shared().pending(), 0u);
  EXPECT_EQ(openAds(), 7);
}

TEST_F(GOADTest, NoAddressFetchesNothing) {
  GOAD& goad = SceneObject::create("GOAD").addComponent<GOAD>();
  engine.runFrames(1);
  EXPECT_EQ(goad.getURL, "") << "the content's address is empty";
  EXPECT_FALSE(goad.fetching());
  EXPECT_EQ(HttpClient::shared().pending(), 0u);
}

TEST(GOADConfigTest, RemoteTextIsReadAsDataOnly) {
  Engine engine;
  Prefs& prefs = Prefs::shared();
  struct Case {
    const char* name;
    std::string text;
    bool stored;
    int onopen;
    float timeshow;
  };
  // A text is stored if it is an object whose onopen, cut to an integer, is 0 or 1 and whose
  // timeshow lies from 0 to 3600. So -0.9 passes, as it cuts to 0, while 2 does not. For refused
  // texts the two expected numbers are not looked at.
  const std::vector<Case> cases = {
      {"a negative fraction cuts toward zero", R"({"onopen": -0.9, "timeshow": 2.5})", true, 0, 2.5f},
      {"the longest timing", R"({"onopen": 1, "timeshow": 3600})", true, 1, 3600},
      // Each of these was stored as it came (or held at the int's end) although no setting means it.
      {"a negative timing", R"({"onopen": 1, "timeshow": -30})", false, 0, 0},
      {"a timing past an hour", R"({"onopen": 1, "timeshow": 3.4e38})", false, 0, 0},
      {"a negative switch", R"({"onopen": -5, "timeshow": 30})", false, 0, 0},
      {"a switch beyond the int range", R"({"onopen": 99999999999, "timeshow": 1})", false, 0, 0},
      {"a switch that is neither 0 nor 1", R"({"onopen": 2, "timeshow": 1})", false, 0, 0},
      {"other members are ignored", R"({"onopen": 1, "extra": "x", "timeshow": 3, "../path": 1})", true, 1, 3},
      {"a missing member reads as 0", R"({"timeshow": 5})", true, 0, 5},
      {"a boolean is not a number", R"({"onopen": true})", false, 0, 0},
      {"null is not a number", R"({"timeshow": null})", false, 0, 0},
      {"a truncated object", R"({"onopen": 1, "times)", false, 0, 0},
      {"a string", R"("onopen")", false, 0, 0},
      {"deep nesting", std::string(200000, '['), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with no keys, so that hasKey tells whether this text was stored.
    prefs.deleteAll();
    LogCapture log;
    log::setStderr(false);
    bool stored = GOAD::applyAdsConfig(c.text);
    log::setStderr(true);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(prefs.hasKey(prefkeys::OpenAdsOnAwake.name), c.stored);
    if (c.stored) {
      // 99 is expected by no case, so a key that was not written cannot pass through its default.
      EXPECT_EQ(prefs.getInt(prefkeys::OpenAdsOnAwake.name, 99), c.onopen);
      EXPECT_FLOAT_EQ(prefs.getFloat(prefkeys::TimeShowAds.name, 99), c.timeshow);
      EXPECT_EQ(log.lines().size(), 1u) << "the text itself";
    } else {
      EXPECT_EQ(log.lines().size(), 2u) << "the text and what is wrong with it";
    }
    // Neither the logged text nor the message about it may break into a second line.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST(GOADVideoTest, InTestModeShowRewardedFiresEveryListenerAtOnceAfterOpenVideo) {
  Engine engine;
  // Puts a Constant in the scene before the video is asked for; the run is then in test mode.
  SceneObject::create("Constant").addComponent<Constant>();
  GOAD& goad = SceneObject::create("GOAD").addComponent<GOAD>();
  EXPECT_EQ(GOAD::inScene("test"), &goad);
  Event<> done;
  int first = 0, second = 0;
  done.add([&] { ++first; });
  done.add([&] { ++second; });
  LogCapture log;
  goad.ShowRewarded(done);
  // No frame has run since the call, so the listeners fire inside ShowRewarded itself.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"openVideo", "ShowRewarded"}));
}

TEST(GOADVideoTest, RewardedLevelPlayTodayIsTheStoredValue) {
  Engine engine;
  Prefs::shared().deleteAll();
  GOAD& goad = SceneObject::create("GOAD").addComponent<GOAD>();
  EXPECT_EQ(goad.RewardedLevelPlayToday(), 0);
  goad.RewardedLevelPlayToday(3);
  // Read through the preferences as well as the getter, to show that the setter stores the count
  // and does not just keep it in the component.
  EXPECT_EQ(Prefs::shared().getInt(prefkeys::RewardedLevelPlayToday.name, 0), 3);
  EXPECT_EQ(goad.RewardedLevelPlayToday(), 3);
}

}  // namespace
}  // namespace tumble::test
