// tumble_synth OUTDIR: writes every sound of the game into OUTDIR as <Name>.wav, after checking
// each against its bounds; a sound out of bounds fails the build with what is wrong.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/synth/Analysis.h"
#include "tools/synth/Catalogue.h"
#include "tools/synth/WavFile.h"

int main(int argc, char** argv) {
  using namespace tumble::synth;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "tumble_synth: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const SoundRecipe& recipe : catalogue()) {
    std::vector<int16_t> pcm = renderPcm(recipe);
    Analysis a = analyse(pcm);
    auto wrong = problems(recipe, a);
    for (const auto& line : wrong) std::fprintf(stderr, "tumble_synth: %s\n", line.c_str());
    if (!wrong.empty()) {
      ++failures;
      continue;
    }
    std::string error;
    if (!writeWav(dir / (recipe.name + ".wav"), pcm, kRate, error)) {
      std::fprintf(stderr, "tumble_synth: %s\n", error.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
