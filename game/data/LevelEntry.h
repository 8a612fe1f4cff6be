#pragma once
// A level as the catalogue knows it: what the level select shows and sells, and the engine
// template that builds it. The level's own contents (terrain, spawn points, placers, unlock
// mission) live in that template.
#include <map>
#include <string>

namespace tumble {

struct LevelEntry {
  int levelID = 0;
  /// Coins to unlock it; a negative price hides the level from the level select.
  int price = 0;
  std::string levelName;
  std::string levelZhName;
  /// Name of the engine template that builds the level ("level3").
  std::string templateName;
  /// The name in Russian, German, Spanish or Italian, by language code, where the catalogue gives one.
  std::map<std::string, std::string, std::less<>> localNames;
  /// A level of the player's own, read from a file of the data folder's levels/ (or given to
  /// `play --level-file`): free to play and listed after the built-in levels.
  bool userMade = false;
};

}  // namespace tumble
