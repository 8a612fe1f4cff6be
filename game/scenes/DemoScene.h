#pragma once
// A small scene that shows the engine running until the game's own scenes exist.
namespace tumble {
class Engine;
void registerDemoScene(Engine& engine);
}  // namespace tumble
