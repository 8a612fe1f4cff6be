#pragma once
// The gameplay scene: the catalogue and player data singletons, the game controller with its
// managers, the camera and the in-game interface objects the controller drives. It plays the
// level its load asks for (`playLevel`, `LevelRequest`).
namespace tumble {

class Engine;

inline constexpr const char* kGameplayScene = "gameplay";

void registerGameplayScene(Engine& engine);

}  // namespace tumble
