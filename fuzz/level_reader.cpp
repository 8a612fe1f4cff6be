// The level reader over any bytes in a level file (one of the player's own, say): a level, or
// its problems; never a crash, a hang or memory without bound.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ScratchFile.h"
#include "game/levels/LevelTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = tumble::fuzz::writeScratch("level.json", data, size);
  tumble::ContentProblems problems;
  std::optional<tumble::LevelDefinition> level = tumble::readLevelFileAt(file, "level.json", problems);
  // A level is read whole or not at all: one with a problem builds nothing.
  if (level && !problems.empty()) __builtin_trap();
  return 0;
}
