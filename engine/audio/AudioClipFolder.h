#pragma once
// Registers the sounds of a folder as named clips, so game code plays them by name
// (`resources().get<AudioClip>("Bounce")`).
#include <filesystem>

namespace tumble {

class Resources;

/// Loads every `*.wav` directly in `folder` and adds it to `resources` as an `AudioClip` named
/// after the file's stem ("Bounce.wav" -> "Bounce"), replacing a clip of the same name. A file
/// whose header does not read is skipped with a log line (its samples are read when first played,
/// so a process that plays none of them reads none); a missing folder logs one line. Returns the
/// number of clips added. The takes of a sound ("Thud", "Thud.2", ...) are also added together as
/// an `AudioClipSet` under the set's name, in take order; every other clip as a set of one.
int loadAudioClipFolder(Resources& resources, const std::filesystem::path& folder);

}  // namespace tumble
