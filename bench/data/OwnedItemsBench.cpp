// The cost of the ownership test the shops and lists ask on every frame, against the length of the
// stored list of owned items: a list of 100,000 keys once made the menu hang.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/Headlines.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/PlayerPersistentData.h"

using namespace tumble;

namespace {

struct OwnedList {
  Engine engine;
  PlayerPersistentData* data = nullptr;
  explicit OwnedList(int keys) {
    log::setStderr(false);
    std::string text = "LEVEL0-DOLL0";
    for (int i = 0; i < keys; ++i) text += "-PROP" + std::to_string(i);
    Prefs::shared().setString("ShopItemOwned", text);
    data = &SceneObject::create("PlayerData").addComponent<PlayerPersistentData>();
  }
};

// An item that is not in the list: the whole list is looked through.
template <int Keys>
void BM_HasShopItem(benchmark::State& state) {
  OwnedList list(Keys);
  for (auto _ : state) benchmark::DoNotOptimize(list.data->hasShopItem("VEHICLE9", 9));
}
BENCHMARK(BM_HasShopItem<100>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HasShopItem<100000>)->Unit(benchmark::kMicrosecond);

template <int Keys>
void BM_ListShopItemOwned(benchmark::State& state) {
  OwnedList list(Keys);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPersistentData::listShopItemOwned());
}
BENCHMARK(BM_ListShopItemOwned<100>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListShopItemOwned<100000>)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("data.has_shop_item.100_keys: %.2f us\n", r.time("BM_HasShopItem<100>"));
    std::printf("data.has_shop_item.100k_keys: %.0f us\n", r.time("BM_HasShopItem<100000>"));
    std::printf("data.list_shop_item_owned.100k_keys: %.0f us\n", r.time("BM_ListShopItemOwned<100000>"));
  });
}
