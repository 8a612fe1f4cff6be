#pragma once
// The "health" scene the game starts on: the health advisory card of the Chinese store builds,
// shown for a few seconds before the menu (Health decides by the channel).
namespace tumble {

class Engine;

/// Registers "health" and the start-up hook that makes it the first scene.
void registerHealthScene(Engine& engine);

}  // namespace tumble
