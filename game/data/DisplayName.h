#pragma once
// The name the screens show for a catalogue item or level, in the language of the pack in use (so
// in the language of every other text of this start, whatever a toggle stored since): the Chinese
// name with the Chinese pack, else the name in the pack's language where the catalogue gives one,
// else the English name.
#include <string>

namespace tumble {

class InstantiateObject;
struct LevelEntry;

const std::string& displayName(const InstantiateObject& item);
const std::string& displayName(const LevelEntry& level);

}  // namespace tumble
