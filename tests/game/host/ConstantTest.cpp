/*
 * Checks the static calls of Constant in its two modes: in test mode it answers by itself,
 * otherwise it passes the questions to the installed host. The fixture's `start` puts the host,
 * the RewardNode and the Constant in place, and a test then clears `isTest` if it wants the host
 * to be asked. A video's reward is a callback that test mode runs at once and that otherwise waits
 * for the host's message.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "game/host/Constant.h"
#include "game/host/RewardNode.h"

namespace tumble::test {
namespace {

struct ConstantTest : ::testing::Test {
  Engine engine;
  Constant* constant = nullptr;
  DesktopHost* host = nullptr;
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
  void start(DesktopHostOptions options = {}) {
    host = static_cast<DesktopHost*>(&HostActivity::install(std::make_unique<DesktopHost>(options)));
    SceneObject::create("RewardNode").addComponent<RewardNode>();
    constant = &SceneObject::create("Constant").addComponent<Constant>();
  }
};

TEST_F(ConstantTest, TestModeAnswersWithoutAskingTheHost) {
  start();
  EXPECT_FALSE(Constant::getReward());
  EXPECT_EQ(Constant::getChannel(), "none");
  EXPECT_EQ(Constant::getAge(), 18);
  int granted = 0;
  // No frame runs before the check, so the callback has to be called inside openVideo.
  Constant::openVideo([&] { ++granted; });
  EXPECT_EQ(granted, 1) << "the reward is granted at once";
  Constant::changeState(11);
  Constant::wuchu();
  EXPECT_TRUE(host->calls().empty());
}

TEST_F(ConstantTest, OffTheStoreBuildTheHostAnswersAsAMachineThatIsNotAndroid) {
  start();
  constant->isTest = false;
  EXPECT_TRUE(Constant::getReward());
  EXPECT_EQ(Constant::getChannel(), "xiaomi");
  EXPECT_EQ(Constant::getAge(), 8);
  int granted = 0;
  LogCapture log;
  Constant::openVideo([&] { ++granted; });
  // Outside test mode the reward is checked after a frame, which gives the host's message time to
  // arrive.
  engine.runFrames(1);
  EXPECT_EQ(granted, 1) << "a video counts as watched and RewardSuccess reaches the receiver";
  EXPECT_TRUE(log.contains("RewardSuccess"));
  Constant::changeState(3);
  EXPECT_EQ(host->calls().back(), (HostCall{"changeState", "3", ""}));
}

TEST_F(ConstantTest, ANewVideoReplacesThePendingReward) {
  start(DesktopHostOptions{"", -1, "", true, 2.0});
  constant->isTest = false;
  std::vector<std::string> granted;
  Constant::openVideo([&] { granted.push_back("first"); });
  Constant::openVideo([&] { granted.push_back("second"); });
  // Both videos are asked for in the same frame and last 2 s. Three seconds outlast both, so a
  // first reward still held would have shown up by now.
  engine.runFrames(60 * 3);
  EXPECT_EQ(granted, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace tumble::test
