#pragma once
// The "menu" scene, the game's front door: the main menu over its showcase (a doll riding a random
// vehicle at four times normal speed over a long floor), the level list, the shop and the menu
// music.
namespace tumble {

class Engine;

inline constexpr const char* kMenuScene = "menu";

void registerMenuScene(Engine& engine);

}  // namespace tumble
