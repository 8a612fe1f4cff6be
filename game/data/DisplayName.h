#pragma once
// The name the screens show for a catalogue item or level: the Chinese name while "lang" is "zh",
// else the name in the language of the pack in use where the catalogue gives one, else the
// English name.
#include <string>

namespace tumble {

class InstantiateObject;
struct LevelEntry;

const std::string& displayName(const InstantiateObject& item);
const std::string& displayName(const LevelEntry& level);

}  // namespace tumble
