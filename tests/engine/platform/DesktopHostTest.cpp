#include "engine/platform/DesktopHost.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace tumble::test {
namespace {

// Copies each message into a string, because the view it is handed need not outlive the call.
class Receiver : public Behaviour {
 public:
  std::vector<std::string> messages;
  void onMessage(std::string_view message) override { messages.emplace_back(message); }
};

// Members are built in the order they are declared, so the engine exists before the receiver's
// scene object is created. That object carries the name the host sends rewards to unless told
// otherwise.
struct DesktopHostTest : ::testing::Test {
  // The shared slot takes ownership of the new host. The cast holds because the host just
  // installed is a DesktopHost.
  DesktopHost& install(DesktopHostOptions options) {
    return static_cast<DesktopHost&>(HostActivity::install(std::make_unique<DesktopHost>(std::move(options))));
  }
  Engine engine;  // 1/60 s frames
  Receiver& receiver = SceneObject::create("RewardNode").addComponent<Receiver>();
};

// Every call of the interface once, in order.
void callEverything(HostActivity& host) {
  host.getReward();
  host.getChannel();
  host.getAge();
  host.showTip("恭喜获得10000金币");
  host.changeState(3);
  host.moreGame();
  host.clickYS();
  host.clickAge();
  host.wuchu();
  host.openNativeIcon();
  host.closeNativeIcon();
  host.exit();
}

TEST_F(DesktopHostTest, ByDefaultItAnswersAsAMachineThatIsNotAndroid) {
  LogCapture log;
  HostActivity& host = HostActivity::shared();
  auto* desktop = dynamic_cast<DesktopHost*>(&host);
  // The default host is fetched through the interface, so its real type has to be checked before
  // the desktop-only methods are used.
  ASSERT_NE(desktop, nullptr);
  EXPECT_FALSE(desktop->emulatesStoreBuild());
  EXPECT_TRUE(desktop->testMode());
  std::vector<std::string> toasts;
  desktop->setToastHandler([&](const std::string& t) { toasts.push_back(t); });

  callEverything(host);
  EXPECT_FALSE(engine.quitRequested()) << "exit does nothing off Android";
  EXPECT_TRUE(toasts.empty()) << "tips are shown only by a store build";
  // Each entry holds the name, the argument and the answer, all as text: changeState(3) is kept
  // with "3", and getAge with "8". The whole record is compared, so a changed order or an extra
  // call fails too.
  std::deque<HostCall> expected = {
      {"getReward", "", "true"}, {"getChannel", "", "xiaomi"}, {"getAge", "", "8"},
      {"showTip", "恭喜获得10000金币", ""}, {"changeState", "3", ""}, {"moreGame", "", ""},
      {"clickYS", "", ""}, {"clickAge", "", ""}, {"wuchu", "", ""},
      {"openNativeIcon", "", ""}, {"closeNativeIcon", "", ""}, {"exit", "", ""},
  };
  EXPECT_EQ(desktop->calls(), expected);
  for (const char* line : {"host: getChannel -> xiaomi", "host: showTip 恭喜获得10000金币", "host: changeState 3",
                           "host: wuchu", "host: exit"})
    EXPECT_TRUE(log.contains(line)) << line;

  // A video counts as watched at once.
  host.openVideo();
  // No frame has run since openVideo, so the message must be sent within the call itself.
  EXPECT_EQ(receiver.messages, std::vector<std::string>{"RewardSuccess"});
  EXPECT_FALSE(desktop->videoPlaying());
}

TEST_F(DesktopHostTest, EmulatingAStoreBuildAnswersWithItsOptionsShowsTipsAndQuits) {
  struct Case {
    DesktopHostOptions options;
    bool reward;
    std::string channel;
    int age;
  };
  // An age of -1 stands for no choice and falls back to 8, the same answer as on the default host.
  // The reward is refused only in the row that says "off".
  std::vector<Case> cases = {
      {{"vivo", 12, "off", true, 2.0}, false, "vivo", 12},
      {{"overseas", -1, "", false, 2.0}, true, "overseas", 8},
      {{"", 16, "on", false, 2.0}, true, "xiaomi", 16},
      {{"", -1, "", true, 2.0}, true, "xiaomi", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + " " + std::to_string(c.age));
    // This host is built directly and not installed, so the shared one is left alone while the
    // answers are compared.
    DesktopHost host(c.options);
    EXPECT_TRUE(host.emulatesStoreBuild());
    EXPECT_EQ(host.testMode(), !c.options.noTestMode);
    EXPECT_EQ(host.getReward(), c.reward);
    EXPECT_EQ(host.getChannel(), c.channel);
    EXPECT_EQ(host.getAge(), c.age);
  }

  DesktopHost& host = install({"hw", 16, "on", true, 2.0});
  std::vector<std::string> toasts;
  host.setToastHandler([&](const std::string& t) { toasts.push_back(t); });
  host.showTip("客服qq：12345");
  EXPECT_EQ(toasts, std::vector<std::string>{"客服qq：12345"});
  EXPECT_EQ(&HostActivity::shared(), &host);
  host.exit();
  // The same call left the engine running on the default host; only an emulated store build passes
  // it on as a request to quit.
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(DesktopHostTest, AnEmulatedVideoCountsDownRealSecondsThenSendsRewardSuccessOnce) {
  DesktopHost& host = install({"vivo", 12, "on", true, 2.0});
  host.openVideo();
  EXPECT_TRUE(host.videoPlaying());
  EXPECT_DOUBLE_EQ(host.videoSecondsLeft(), 2.0);

  // 60 frames of 1/60 s take one second off the two.
  engine.runFrames(60);
  EXPECT_NEAR(host.videoSecondsLeft(), 1.0, 1e-6);
  EXPECT_TRUE(receiver.messages.empty());
  host.openVideo();  // a second request while one plays changes nothing
  EXPECT_NEAR(host.videoSecondsLeft(), 1.0, 1e-6);

  // Real seconds: a paused game does not stop the video.
  Time::setTimeScale(0);
  // 60 + 54 = 114 frames make 1.9 s, just short of the end. If the countdown followed the scaled
  // time, it would still stand at 1.0 here.
  engine.runFrames(54);  // 1.9 s in all
  EXPECT_TRUE(receiver.messages.empty());
  EXPECT_TRUE(host.videoPlaying());
  engine.runFrames(9);  // 2.05 s
  EXPECT_EQ(receiver.messages, std::vector<std::string>{"RewardSuccess"});
  EXPECT_FALSE(host.videoPlaying());
  EXPECT_EQ(host.videoSecondsLeft(), 0.0);
  // More than three further seconds, longer than a whole video, so a countdown that started again
  // would show up as a second message.
  engine.runFrames(200);
  EXPECT_EQ(receiver.messages.size(), 1u);
}

TEST_F(DesktopHostTest, ASkippedVideoGivesNoReward) {
  DesktopHost& host = install({"oppo", 18, "on", true, 2.0});
  LogCapture log;
  host.openVideo();
  engine.runFrames(30);
  host.skipVideo();
  EXPECT_FALSE(host.videoPlaying());
  // Five seconds, well past the 1.5 s that were left at the skip, so a countdown still running
  // would have delivered its reward by now.
  engine.runFrames(300);
  EXPECT_TRUE(receiver.messages.empty());
  EXPECT_TRUE(log.contains("host: video skipped, no reward"));
  // The next video plays in full.
  host.openVideo();
  // The full 2 s are 120 frames; one more leaves room for rounding in the added frame times.
  engine.runFrames(121);
  EXPECT_EQ(receiver.messages, std::vector<std::string>{"RewardSuccess"});
}

TEST_F(DesktopHostTest, TheRewardGoesToTheReceiverNamedByTheGameInAnyLoadedScene) {
  // With default options a video ends at once, so this test needs no frames between the call and
  // the message.
  DesktopHost& host = install({});
  SceneObject& bridge = SceneObject::create("Bridge");
  Receiver& named = bridge.addComponent<Receiver>();
  // Puts the object among those that outlive scene changes, so the search by name has to look
  // beyond the current scene.
  engine.dontDestroyOnLoad(bridge);
  host.setRewardReceiver("Bridge");
  host.openVideo();
  EXPECT_EQ(named.messages, std::vector<std::string>{"RewardSuccess"});
  EXPECT_TRUE(receiver.messages.empty());

  LogCapture log;
  log::setStderr(false);
  host.setRewardReceiver("Nobody");
  host.openVideo();
  log::setStderr(true);
  EXPECT_TRUE(log.contains("host: no active object named Nobody to receive RewardSuccess"));
  // A name that matches nothing is logged and the message dropped; it does not go to the receiver
  // used before.
  EXPECT_EQ(named.messages.size(), 1u);
}

TEST_F(DesktopHostTest, OnlyTheLatestCallsAreKept) {
  DesktopHost& host = install({});
  log::setStderr(false);
  // Each call carries its own number, so the oldest one kept shows how many were dropped. Five
  // more than the limit pushes out 0 to 4 and leaves 5 at the front.
  for (size_t i = 0; i < DesktopHost::kCallsKept + 5; ++i) host.changeState(static_cast<int>(i));
  log::setStderr(true);
  ASSERT_EQ(host.calls().size(), DesktopHost::kCallsKept);
  EXPECT_EQ(host.calls().front().argument, "5");
}

}  // namespace
}  // namespace tumble::test
