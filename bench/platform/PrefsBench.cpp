// The preference store: a read served from memory (the coin counter reads "Coin" every frame)
// and a durable write (committed and synced to the SQLite file before it returns).
#include <benchmark/benchmark.h>

#include "common/Headlines.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/Prefs.h"

namespace {

// A store the size of a player's save: a few dozen keys of each type.
void fillLikeASave(tumble::Prefs& prefs) {
  for (int i = 0; i < 40; ++i) prefs.setInt("DOLL" + std::to_string(i), 1);
  for (int i = 0; i < 10; ++i) prefs.setString("Achievement" + std::to_string(i), "12:0");
  prefs.setString("ShopItemOwned", "LEVEL0-DOLL0-VEHICLE0-KIT1");
  prefs.setFloat("TimeShowAds", 45);
  prefs.setInt("Coin", 20000);
}

class DataDir {
 public:
  DataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumble-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_PrefsRead(benchmark::State& state) {
  tumble::Prefs prefs;
  fillLikeASave(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("Coin", 20000));
}

void BM_PrefsWrite(benchmark::State& state) {
  DataDir dir;
  tumble::Prefs prefs;
  if (!prefs.open(dir.path())) {
    state.SkipWithError("cannot open a store in the temporary folder");
    return;
  }
  fillLikeASave(prefs);
  int coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(prefs.setInt("Coin", ++coins));
}

BENCHMARK(BM_PrefsRead)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("prefs.read: %.1f ns\n", r.time("BM_PrefsRead"));
    std::printf("prefs.write: %.1f us\n", r.time("BM_PrefsWrite"));
  });
}
