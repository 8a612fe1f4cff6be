#pragma once
// The doll's four sounds: a thump for a hit, a crack for a broken bone, a short cry of pain and a
// falling scream. A clip of the same name already among the resources (one synthesised into the
// build by the tools) is kept; a missing one is synthesised here, so the doll is never mute.
namespace tumble {

class Resources;

namespace dollclips {
inline constexpr const char* Hit = "DollHit";
inline constexpr const char* BoneBreak = "DollBoneBreak";
inline constexpr const char* Ouch = "DollOuch";
inline constexpr const char* Scream = "DollScream";
}  // namespace dollclips

/// Adds whichever of the four clips `resources` lacks.
void ensureDollClips(Resources& resources);

}  // namespace tumble
