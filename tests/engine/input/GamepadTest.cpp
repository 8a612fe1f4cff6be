// A gamepad reaches the game as the keys its buttons and sticks stand for. The scripted pad is
// SDL's virtual joystick, so these frames take the path a real controller's events do.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace tumble {
namespace {

struct GamepadTest : ::testing::Test {
  void play(const std::string& text) {
    std::string error;
    auto script = InputScript::parse(text, "pad.in", error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->usesPad());
    in.gamepads().mapButton(SDL_CONTROLLER_BUTTON_A, SDLK_SPACE);
    in.gamepads().mapButton(SDL_CONTROLLER_BUTTON_START, SDLK_ESCAPE);
    in.gamepads().connected.add([this](const std::string& name) { connected.push_back(name); });
    ASSERT_TRUE(in.setScript(*script, &error)) << error;
  }
  Engine engine;
  Input& in = engine.service<Input>();
  std::vector<std::string> connected;
};

TEST_F(GamepadTest, ButtonsPressTheirKeysInTheirFrameAndTheDpadAndSticksAreTheArrows) {
  play("3 pad a\n5 pad start\n7 pad dpleft\n9 pad lefty 0.9\n11 pad rightx -1\n13 pad leftx 0.4\n");
  struct Seen {
    SDL_Keycode key;
    uint64_t frame;
  };
  std::vector<Seen> pressed, released;
  for (int f = 1; f <= 15; ++f) {
    engine.runFrames(1);
    for (SDL_Keycode k : {SDLK_SPACE, SDLK_ESCAPE, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}) {
      if (in.keyPressed(k)) pressed.push_back({k, engine.time().frameCount});
      if (in.keyReleased(k)) released.push_back({k, engine.time().frameCount});
    }
  }
  auto keys = [](const std::vector<Seen>& v) {
    std::vector<std::pair<SDL_Keycode, uint64_t>> out;
    for (const Seen& s : v) out.emplace_back(s.key, s.frame);
    return out;
  };
  using P = std::pair<SDL_Keycode, uint64_t>;
  // A stick pushed under half way is no arrow.
  EXPECT_EQ(keys(pressed), (std::vector<P>{{SDLK_SPACE, 3}, {SDLK_ESCAPE, 5}, {SDLK_LEFT, 7}, {SDLK_DOWN, 9},
                                           {SDLK_LEFT, 11}}));
  EXPECT_EQ(keys(released), (std::vector<P>{{SDLK_SPACE, 4}, {SDLK_ESCAPE, 6}, {SDLK_LEFT, 8}, {SDLK_DOWN, 10},
                                            {SDLK_LEFT, 12}}));
  EXPECT_EQ(connected, std::vector<std::string>{"Scripted gamepad"}) << "its name, once";
}

TEST_F(GamepadTest, AStickHeldPastHalfWayIsOneHeldArrowUntilItComesBackUnderAThird) {
  play("2 pad leftx 0.8\n3 pad leftx 0.6\n4 pad leftx 0.35\n5 end\n");
  engine.runFrames(2);
  EXPECT_TRUE(in.keyPressed(SDLK_RIGHT));
  // The script lets the stick back to the middle a frame after each push; a new push holds it on.
  engine.runFrames(1);
  EXPECT_FALSE(in.keyPressed(SDLK_RIGHT)) << "pushed on from 0.8 to 0.6: still the same push";
  EXPECT_TRUE(in.keyHeld(SDLK_RIGHT));
  engine.runFrames(1);
  EXPECT_TRUE(in.keyHeld(SDLK_RIGHT)) << "0.35 is inside the band where it keeps what it was";
  engine.runFrames(1);
  EXPECT_FALSE(in.keyHeld(SDLK_RIGHT)) << "back in the middle";
}

}  // namespace
}  // namespace tumble
