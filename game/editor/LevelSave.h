#pragma once
// Saving the level being edited: it is checked with the rules `tumble check-content --level-file`
// applies (the reader the game loads levels with), each problem tied to the piece it is about, and
// only a level without problems is written, whole, through a temporary file renamed over the
// old one, so a failed save leaves the file that was there.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/LevelDocument.h"

namespace tumble {

struct LevelProblem {
  /// The piece it concerns; none for the level as a whole (its mission, its theme).
  std::optional<PieceRef> piece;
  /// Where in the file, as check-content names it ("/terrain/3/box/size").
  std::string path;
  std::string problem;
};

/// The piece a JSON path of the level file lies in, if any.
std::optional<PieceRef> pieceOfPath(const std::string& path);
/// Every problem of the document as a level file named `shownAs`; none for a playable level.
std::vector<LevelProblem> checkLevel(const LevelDocument& doc, const std::string& shownAs);

/// The file name a level is saved under: its name with spaces as underscores and ".json"
/// (the level list shows it back with spaces). Letters of any script, digits, spaces, '-' and '_'
/// are kept and anything else is left out, so a name never reaches outside the folder; none when
/// nothing is left.
std::optional<std::string> levelFileName(const std::string& name);

struct SaveOutcome {
  enum class Refusal { None, NoName, NameTaken, CannotWrite };
  bool saved = false;
  /// Why nothing was written, when the level itself has no problems.
  Refusal refusal = Refusal::None;
  std::filesystem::path file;
  /// The level's problems: nothing was written.
  std::vector<LevelProblem> problems;
  /// Why it could not be written (no name, another level of that name, the disk); empty when saved
  /// or when the level has problems.
  std::string error;
};

/// Checks `doc` and writes it to `folder` under its name. `ownFile` is the file the document was
/// opened from or last saved to: it may be replaced; another level of the same name is not.
SaveOutcome saveLevel(const LevelDocument& doc, const std::filesystem::path& folder,
                      const std::filesystem::path& ownFile);

}  // namespace tumble
