#pragma once
// The "menu" scene, for now its showcase alone: a doll riding a random vehicle at four times
// normal speed over a long floor. The menu's screens join it later.
namespace tumble {

class Engine;

inline constexpr const char* kMenuScene = "menu";

void registerMenuScene(Engine& engine);

}  // namespace tumble
