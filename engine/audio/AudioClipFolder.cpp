/*
 * Lists a folder's sounds, registers each as a clip, then groups the clips by set name and
 * registers the groups. A clip and its set share the same object, and only headers are read along
 * the way.
 */
#include "engine/audio/AudioClipFolder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tumble {

int loadAudioClipFolder(Resources& resources, const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".wav") files.push_back(it->path());
  }
  // An error while listing gives up before any clip is opened, even if some files were already
  // found.
  if (ec) {
    logLine("cannot read the sound folder " + folder.string() + ": " + ec.message());
    return 0;
  }
  std::sort(files.begin(), files.end());  // a stable order for the log
  int added = 0;
  std::map<std::string, std::vector<std::pair<int, std::shared_ptr<AudioClip>>>> sets;
  for (const auto& file : files) {
    if (auto clip = AudioClip::openWav(file)) {
      resources.add<AudioClip>(clip->name(), clip);
      std::string set = AudioClipSet::setNameOf(clip->name());
      // The take number follows the set name and one separator: for "Thud.2" in set "Thud", atoi
      // starts at offset 5 and gives 2.
      int take = set == clip->name() ? 1 : std::atoi(clip->name().c_str() + set.size() + 1);
      sets[set].emplace_back(take, clip);
      ++added;
    }
  }
  for (auto& [name, takes] : sets) {
    // Sorted by number, "Thud.10" comes after "Thud.2"; the path order above puts it before.
    std::sort(takes.begin(), takes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (auto& t : takes) clips.push_back(t.second);
    resources.add<AudioClipSet>(name, std::make_shared<AudioClipSet>(name, std::move(clips)));
  }
  return added;
}

}  // namespace tumble
