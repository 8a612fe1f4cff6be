#pragma once
// The enumerations the game's subsystems share, with their stored numeric values, and the item key
// that names a catalogue item in the preference store ("DOLL0", "VEHICLE3", "LEVEL5").
#include <optional>
#include <string>
#include <string_view>

namespace tumble {

/// The state of one run in the gameplay scene.
enum class GAMESTATE { JUST_LOADED = 0, PREGAME_READY = 1, PREGAME_PROPS = 2, SIMULATING = 3, POSTGAME = 4, PAUSE = 5 };

/// The six categories of a run's score.
enum class SCORE_TYPE { DAMAGE = 0, AIR = 1, FLIP = 2, BONEBREAK = 3, VEHICLE = 4, DISMEMBER = 5 };

/// The catalogue's categories; COIN has no pool.
enum class SHOP_TYPE { DOLL = 0, VEHICLE = 1, KIT = 2, PROP = 3, COIN = 4, LEVEL = 5 };

/// The doll's reflex behaviour during a run.
enum class DOLL_SIMULATE_STATE { ON_VEHICLE = 0, GROUND_DEFEND = 1, FLY_UP = 2, FLY_DOWN = 3, RELAX = 4 };

/// The category the in-game item list was last opened for.
enum class E_ChangeName { selectDolls = 0, selectVehicles = 1, selectKits = 2, selectProps = 3, nextPose = 4 };

/// The category of the gameplay scene's video unlock panel.
enum class E_Item { Role = 0, Car = 1, Item = 2, SelectProps = 3 };

/// "DOLL", "VEHICLE", "KIT", "PROP", "COIN" or "LEVEL": the upper-case name used in stored keys.
std::string_view shopTypeName(SHOP_TYPE type);
/// The category named by `name` exactly as `shopTypeName` spells it, or none.
std::optional<SHOP_TYPE> shopTypeFromName(std::string_view name);

std::string_view gameStateName(GAMESTATE state);
std::string_view scoreTypeName(SCORE_TYPE type);

}  // namespace tumble
