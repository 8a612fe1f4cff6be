// The tumble executable: the game in a window, or headless with no display.
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/scenes/DemoScene.h"

int main(int argc, char** argv) {
  CLI::App app{"Tumble: a rag doll launched through hazard levels"};
  std::string logFile;
  uint64_t seed = 1;
  int frames = 600;
  app.add_option("--log", logFile, "Also write the log to this file");
  app.add_option("--seed", seed, "Seed of the game's random numbers");
  app.add_option("--frames", frames, "Frames the headless demo runs")->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  if (!logFile.empty()) tumble::log::openFile(logFile);
  tumble::Random::shared().setSeed(seed);

  tumble::Engine engine;
  tumble::registerDemoScene(engine);
  std::cout << "No window yet: playing the headless demo scene for " << frames << " frames.\n";
  engine.scenes().load("demo");
  engine.runFrames(frames);
  return EXIT_SUCCESS;
}
