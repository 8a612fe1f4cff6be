// The game played with a gamepad alone, and with the keyboard alone: the scripted pad is SDL's
// virtual joystick, so its presses take a real controller's path through the game.
#include <gtest/gtest.h>

#include <fstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

std::string scriptFile(const TempDir& dir, const std::string& lines) {
  std::filesystem::path p = dir.path / "input.txt";
  std::ofstream(p) << lines;
  return shellQuoted(p);
}

/// Where each of `marks` first shows in `text`, in order; npos for one that does not.
std::vector<size_t> positions(const std::string& text, std::initializer_list<const char*> marks) {
  std::vector<size_t> out;
  size_t from = 0;
  for (const char* m : marks) {
    size_t at = text.find(m, from);
    out.push_back(at);
    if (at != std::string::npos) from = at;
  }
  return out;
}

// From the menu to the end of a run: the D-pad shows the focus on Play, A opens the level list,
// left moves to the first level and A starts it; in the run A starts the power bar and A again
// launches, Start pauses and B resumes, and the run ends on its tally.
TEST(Gamepad, APadAloneGoesFromTheMenuThroughARunWithAPauseToTheEndScreen) {
  TempDir data("pad");
  TempDir files("pad-files");
  std::filesystem::path log = files.path / "pad.log";
  std::string shot = (files.path / "end.png").string();
  std::string date = dailyRewardCollected(data.path);
  Result r = runTumble("--screenshot '" + shot + "' --size 640x360 --input " +
                       scriptFile(files, "20 pad dpdown\n30 pad a\n60 pad dpleft\n70 pad a\n"
                                         "200 pad a\n230 pad a\n300 pad start\n330 pad b\n1300 end\n") +
                       " --data-dir " + data.arg() + date + " --log '" + log.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string text = readFile(log);
  EXPECT_NE(text.find("gamepads: Scripted gamepad connected"), std::string::npos) << text;
  // The level list (screen state 5), the run's scene, the charge and the launch, the pause panel
  // (6) and the tally (3), in that order.
  std::vector<size_t> at = positions(
      text, {"changeState5", "scene gameplay", "down true", "down false", "changeState6", "changeState3"});
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << "step " << i << "\n" << text;
  std::string best = runTumble("prefs get BestScore --data-dir " + data.arg()).out;
  EXPECT_EQ(best.rfind("0:", 0), 0u) << "the run on level 0 was scored: " << best;
  EXPECT_NE(best, "0:0\n");
}

// The keyboard alone: Tab shows the focus, the arrows move it, Enter presses. The daily reward
// popup holds it: right of its Close is the menu's New-item column, but the focus stays on Close.
// Closed, the focus goes on to the menu's Play, and Enter opens the level list.
TEST(Gamepad, TheKeyboardAloneClosesThePopupHeldInItAndOpensTheLevelList) {
  TempDir data("keys");
  TempDir files("keys-files");
  std::filesystem::path log = files.path / "keys.log";
  std::string shot = (files.path / "levels.png").string();
  Result r = runTumble("--screenshot '" + shot + "' --size 640x360 --input " +
                       scriptFile(files, "20 key Tab\n25 key Right\n30 key Right\n35 key Return\n80 key Return\n120 end\n") +
                       " --date 2027-01-05 --data-dir " + data.arg() + " --log '" + log.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string text = readFile(log);
  EXPECT_EQ(text.find("openVideo"), std::string::npos) << "Enter pressed Close, not the video offer:\n" << text;
  std::vector<size_t> at = positions(text, {"modals open: LoginRewardPanel", "modals open: none", "changeState5"});
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << "step " << i << "\n" << text;
}

}  // namespace
}  // namespace tumble::test
