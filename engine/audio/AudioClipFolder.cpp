/*
 * Lists the .wav files of a folder, sorts them and registers those that load under their clip
 * names.
 */
#include "engine/audio/AudioClipFolder.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tumble {

int loadAudioClipFolder(Resources& resources, const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code overloads report a missing folder through ec instead of throwing. Subfolders
  // are not entered, and the extension must match in lower case.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".wav") files.push_back(it->path());
  }
  // A listing that breaks off midway also ends here, before a single clip is added.
  if (ec) {
    logLine("cannot read the sound folder " + folder.string() + ": " + ec.message());
    return 0;
  }
  std::sort(files.begin(), files.end());  // a stable order for the log
  int added = 0;
  for (const auto& file : files) {
    if (auto clip = AudioClip::loadWav(file)) {
      resources.add<AudioClip>(clip->name(), clip);
      ++added;
    }
  }
  return added;
}

}  // namespace tumble
