#pragma once
// What the player asked of a run, as the game controller carried it out: the run's set-up, each
// choice before the launch, the launch and what the player did during the run. A replay of a run
// is the same commands at the same frames.
#include <cstdint>

namespace tumble {

struct RunCommand {
  enum class Kind : uint8_t {
    NewGame,     // a run's set-up begins (nothing chosen yet)
    Doll,        // `id`: a doll chosen from the list
    Vehicle,     // `id`, -1 for none
    Kit,         // `id`, -1 for none
    Prop,        // `id` (-1: no prop) on the level's placer number `placer`
    ClearProps,  // every placer emptied
    SelectProps,  // prop placement opened
    Ready,        // prop placement closed
    NextPose,
    PrevPose,
    Launch,  // `power`
    Eject,
    UseKit,
    Pause,
    Resume,
    Crate,  // `id`: the explosive crate the video offer dropped (its number in the application's run)
  };
  Kind kind = Kind::NewGame;
  int id = 0;
  int placer = 0;
  float power = 0;
};

}  // namespace tumble
