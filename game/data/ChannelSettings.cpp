/*
 * Reads the channel settings through a ContentReader and hands them out only if that reader
 * recorded no problem, so an unknown key rejects the file as surely as a missing account does.
 */
#include "game/data/ChannelSettings.h"

#include "game/data/ContentReader.h"

namespace tumble {

std::optional<ChannelSettings> readChannelSettings(const std::filesystem::path& contentDir, ContentProblems& problems) {
  ContentReader r(kChannelSettingsFile, problems);
  auto doc = r.readFile(contentDir / kChannelSettingsFile);
  if (!doc || !r.expectObject(*doc, "/")) return std::nullopt;
  r.rejectUnknownMembers(*doc, "", {"kefuAccount"});
  ChannelSettings settings;
  if (auto account = r.text(*doc, "", "kefuAccount")) settings.kefuAccount = *account;
  if (r.problemCount() > 0) return std::nullopt;
  return settings;
}

}  // namespace tumble
